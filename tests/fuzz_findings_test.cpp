// The fuzz targets' seeds and every input that ever failed one of them, through the game's own
// loaders: each file, put in place of one of the game's, loads cleanly or stops the game with
// one line naming the file. Under the sanitizers (make sanitize) this also checks for leaks and
// reads out of bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "asset_paths.hpp"
#include "platform/file_damage.hpp"
#include "platform/font_file.hpp"
#include "platform/image.hpp"
#include "platform/media_layer.hpp"
#include "platform/mixer.hpp"
#include "platform/sdl_error.hpp"
#include "platform/sdl_handles.hpp"
#include "support/fixture_files.hpp"
#include "text/font.hpp"
#include "text/font_cache.hpp"
#include "text/text.hpp"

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

// "loaded", or the line the game stops with.
std::string ending_of(const std::function<void()>& load) {
    try {
        load();
        return kLoaded;
    } catch (const SdlError& error) {
        return error.what();
    }
}

// What the game makes of `input` put in the place `as`.
std::string outcome(const fs::path& input, const std::string& as,
                    const std::function<void()>& load) {
    testing::ScopedWorkDir dir;
    fs::create_directories(fs::path(as).parent_path());
    fs::copy_file(input, as);
    return ending_of(load);
}

std::vector<unsigned char> bytes_of(const fs::path& input) {
    std::ifstream file(input, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string picture_outcome(const fs::path& input) {
    return outcome(input, asset::title, [] { load_image(asset::title); });
}

// Every size the game opens its own font at; the heads-up display's is the size of any face.
constexpr std::array<int, 7> kPixelFontSizes{
    font_size::button,   font_size::ui,      font_size::game_over,   font_size::back,
    font_size::tutorial, font_size::reducer, font_size::default_face};

// A text on one line and one wrapped.
void draw_texts(TTF_Font* font) {
    render_text(font, "Level 3!", kWhite);
    render_text_block(font, "Press D\nto go on", kWhite);
}

// Every kind of text the game draws, each at its own size, on one line and wrapped.
std::string font_outcome(const fs::path& input) {
    return outcome(input, asset::pixel_font, [] {
        FontCache fonts;
        for (const char* kind : {font_kind::button, font_kind::ui, font_kind::game_over,
                                 font_kind::back, font_kind::tutorial, font_kind::reducer}) {
            draw_texts(FontEngine(fonts, kind).font.get());
        }
    });
}

// The game's own font from its file at every size, as the font cache opens it.
std::string font_file_outcome(const fs::path& input) {
    return outcome(input, asset::pixel_font, [] {
        FontCache fonts;
        for (const int size : kPixelFontSizes) {
            draw_texts(fonts.open(asset::pixel_font, size).get());
        }
    });
}

constexpr const char* kSoundFile = "sounds/sound.wav";

// Checked as at start-up, then played as music and as an effect. Each input has a mixer of its
// own: a mixer decodes an effect once per file name and then plays it from memory.
std::string sound_outcome(const fs::path& input) {
    return outcome(input, kSoundFile, [] {
        SdlMixer mixer;
        mixer.check_sound_file(kSoundFile);
        mixer.play_music(kSoundFile, 1);
        mixer.play_effect(kSoundFile, 1.0);
        mixer.halt_music();
        mixer.halt_effects();
    });
}

// The same from the input's bytes, through the loaders the fuzz targets call.
std::string picture_bytes_outcome(const fs::path& input) {
    return ending_of([&input] { load_image(bytes_of(input), asset::title); });
}

std::string font_bytes_outcome(const fs::path& input) {
    const auto bytes = std::make_shared<const std::vector<unsigned char>>(bytes_of(input));
    return ending_of([&bytes] {
        for (const int size : kPixelFontSizes) {
            draw_texts(open_font_bytes(bytes, size, asset::pixel_font).get());
        }
    });
}

std::string sound_bytes_outcome(const fs::path& input) {
    const std::vector<unsigned char> bytes = bytes_of(input);
    const auto stream = [&bytes] { return StreamPtr(memory_stream(bytes)); };
    return ending_of([&stream] {
        const SdlMixer mixer;
        check_sound(stream(), kSoundFile);
        load_music(stream(), kSoundFile);
        load_effect(stream(), kSoundFile);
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
    for (const fs::path& input : inputs_of("wav")) {
        SCOPED_TRACE(input.filename().string());
        expect_clean(sound_outcome(input), kSoundFile);
    }
}

// The fuzz targets hand bytes to the loaders that the game's loaders of files come to, so what
// they find holds for the game: every input ends the same way from its bytes as from a file.
TEST_F(FuzzFindings, EveryInputEndsTheSameFromItsBytesAsFromTheGamesFile) {
    struct Case {
        const char* target;
        std::function<std::string(const fs::path&)> from_file;
        std::function<std::string(const fs::path&)> from_bytes;
    };
    const std::vector<Case> cases{
        {"png", picture_outcome, picture_bytes_outcome},
        {"font", font_file_outcome, font_bytes_outcome},
        {"wav", sound_outcome, sound_bytes_outcome},
    };
    for (const Case& each : cases) {
        for (const fs::path& input : inputs_of(each.target)) {
            SCOPED_TRACE(input.filename().string());
            EXPECT_EQ(each.from_bytes(input), each.from_file(input));
        }
    }
}

// Each finding ends where its fix put it: refused by our own check with its reason, or, where
// the library was only slow, read and drawn.
TEST_F(FuzzFindings, EachFindingEndsTheWayItsFixDecided) {
    struct Case {
        const char* target;
        const char* file;
        std::function<std::string(const fs::path&)> load;
        std::string ending;
    };
    const std::string picture_failure = std::string("Cannot load image \"") + asset::title + "\": ";
    const std::string font_failure =
        std::string("Cannot open font \"") + asset::pixel_font + "\": ";
    const std::string sound_failure =
        std::string("Cannot load the sound file ") + kSoundFile + ": ";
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
        {"font", "line-spacing-past-a-header-cut-short.ttf", font_outcome,
         font_failure + "its line spacing is out of proportion to its em"},
        {"font", "slow-version-2-font.ttf", font_outcome,
         font_failure + "the file is cut short inside table OS/2"},
        {"font", "glyph-outline-over-a-hundred-ems.ttf", font_outcome,
         font_failure + "its glyphs are out of proportion to its em"},
        {"wav", "sample-rate-793073216-hz.wav", sound_outcome,
         sound_failure + "its sample rate (793073216 Hz) is out of range"},
        {"wav", "channels-63744.wav", sound_outcome,
         sound_failure + "its channel count (63744) is out of range"},
        {"wav", "second-format-after-data.wav", sound_outcome,
         sound_failure + "its sample rate (793073216 Hz) is out of range"},
        {"wav", "format-behind-a-pad-byte.wav", sound_outcome,
         sound_failure + "its sample rate (793073216 Hz) is out of range"},
        {"wav", "list-of-4026531840-bytes-after-data.wav", sound_outcome,
         sound_failure + "the file is cut short"},
        {"wav", "sample-loops-past-their-chunk.wav", sound_outcome,
         sound_failure + "its sample loops run past their chunk"},
        {"wav", "text-tag-without-its-end.wav", sound_outcome,
         sound_failure + "its text tags run past their chunk"},
        {"wav", "list-of-two-bytes.wav", sound_outcome,
         sound_failure + "its text tags run past their chunk"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.file);
        EXPECT_EQ(each.load(fuzz_folder("regressions", each.target) / each.file), each.ending);
    }
}

}  // namespace
}  // namespace kelvara
