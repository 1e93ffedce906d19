// The fuzz targets' seeds and every input that ever failed one of them, through the game's own
// loaders: each file, put in place of one of the game's, loads cleanly or stops the game with
// one line naming the file. Under the sanitizers (make sanitize) this also checks for leaks and
// reads out of bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "asset_paths.hpp"
#include "platform/image.hpp"
#include "platform/media_layer.hpp"
#include "platform/mixer.hpp"
#include "platform/sdl_error.hpp"
#include "support/fixture_files.hpp"
#include "ui/font.hpp"
#include "ui/font_cache.hpp"
#include "ui/text.hpp"

namespace kelvara {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLoaded = "loaded";

fs::path fuzz_folder(const std::string& folder, const std::string& target) {
    return fs::path(KELVARA_FUZZ_DIR) / folder / target;
}

// A target's seeds and kept findings, in name order.
std::vector<fs::path> inputs_of(const std::string& target) {
    std::vector<fs::path> files;
    for (const char* folder : {"corpus", "regressions"}) {
        for (const auto& entry : fs::directory_iterator(fuzz_folder(folder, target))) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// What the game makes of `input` put in the place `as`: "loaded", or the line it stops with.
std::string outcome(const fs::path& input, const std::string& as,
                    const std::function<void()>& load) {
    testing::ScopedWorkDir dir;
    fs::create_directories(fs::path(as).parent_path());
    fs::copy_file(input, as);
    try {
        load();
        return kLoaded;
    } catch (const SdlError& error) {
        return error.what();
    }
}

std::string picture_outcome(const fs::path& input) {
    return outcome(input, asset::title, [] { load_image(asset::title); });
}

// Every kind of text the game draws, each at its own size, on one line and wrapped.
std::string font_outcome(const fs::path& input) {
    return outcome(input, asset::pixel_font, [] {
        FontCache fonts;
        for (const char* kind : {font_kind::button, font_kind::ui, font_kind::game_over,
                                 font_kind::back, font_kind::tutorial, font_kind::reducer}) {
            const FontEngine engine(fonts, kind);
            render_text(engine.font.get(), "Level 3!", kWhite);
            render_text_block(engine.font.get(), "Press D\nto go on", kWhite);
        }
    });
}

// Checked as at start-up, then played as music and as an effect.
std::string sound_outcome(SdlMixer& mixer, const fs::path& input) {
    const std::string file = "sounds/sound.wav";
    return outcome(input, file, [&mixer, &file] {
        mixer.check_sound_file(file);
        mixer.play_music(file, 1);
        mixer.play_effect(file, 1.0);
        mixer.halt_music();
        mixer.halt_effects();
    });
}

void expect_clean(const std::string& result, const std::string& named) {
    if (result == kLoaded) {
        return;
    }
    EXPECT_NE(result.find(named), std::string::npos) << result;
    EXPECT_EQ(result.find('\n'), std::string::npos) << result;
}

class FuzzFindings : public ::testing::Test {
  protected:
    MediaLayer media;
};

TEST_F(FuzzFindings, EveryPictureInputLoadsOrStopsWithOneLineNamingTheFile) {
    for (const fs::path& input : inputs_of("png")) {
        SCOPED_TRACE(input.filename().string());
        expect_clean(picture_outcome(input), asset::title);
    }
}

TEST_F(FuzzFindings, EveryFontInputLoadsAndDrawsOrStopsWithOneLineNamingTheFile) {
    for (const fs::path& input : inputs_of("font")) {
        SCOPED_TRACE(input.filename().string());
        expect_clean(font_outcome(input), asset::pixel_font);
    }
}

TEST_F(FuzzFindings, EverySoundInputPlaysOrStopsWithOneLineNamingTheFile) {
    SdlMixer mixer;
    for (const fs::path& input : inputs_of("wav")) {
        SCOPED_TRACE(input.filename().string());
        expect_clean(sound_outcome(mixer, input), "sounds/sound.wav");
    }
}

// Each finding ends where its fix put it: refused by our own check with its reason, or, where
// the library was only slow, read and drawn.
TEST_F(FuzzFindings, EachFindingEndsTheWayItsFixDecided) {
    SdlMixer mixer;
    struct Case {
        const char* target;
        const char* file;
        std::function<std::string(const fs::path&)> load;
        std::string ending;
    };
    const auto sound = [&mixer](const fs::path& input) { return sound_outcome(mixer, input); };
    const std::string picture_failure = std::string("Cannot load image \"") + asset::title + "\": ";
    const std::string font_failure =
        std::string("Cannot open font \"") + asset::pixel_font + "\": ";
    const std::string sound_failure = "Cannot load the sound file sounds/sound.wav: ";
    const std::vector<Case> cases{
        {"png", "svg-tag-alone.png", picture_outcome, picture_failure + "it is not a PNG picture"},
        {"png", "tall-32-by-524320.png", picture_outcome,
         picture_failure + "its picture data is too short for a 32 x 524320 picture"},
        {"font", "slow-glyphs-wider-than-the-screen.ttf", font_outcome,
         font_failure + "its line spacing is out of proportion to its em"},
        {"font", "lines-and-glyphs-of-dozens-of-ems.ttf", font_outcome,
         font_failure + "its glyphs are out of proportion to its em"},
        {"font", "lines-with-no-height.ttf", font_outcome,
         font_failure + "its lines have no height"},
        {"wav", "sample-rate-793073216-hz.wav", sound,
         sound_failure + "its sample rate (793073216 Hz) is out of range"},
        {"wav", "channels-63744.wav", sound,
         sound_failure + "its channel count (63744) is out of range"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.file);
        EXPECT_EQ(each.load(fuzz_folder("regressions", each.target) / each.file), each.ending);
    }
}

}  // namespace
}  // namespace kelvara
