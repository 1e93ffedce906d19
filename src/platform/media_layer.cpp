#include "platform/media_layer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvara {

namespace {

// SDL's last resorts when no display answers: they draw into memory only, so a game started on
// one would run unseen, using the processor, until killed.
constexpr std::array<std::string_view, 2> kInvisibleDrivers{"offscreen", "dummy"};

bool same_driver_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && SDL_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// SDL_VIDEODRIVER, from the environment or set as a hint, may name several drivers separated by
// commas, and SDL reads the names regardless of case.
bool driver_was_asked_for(std::string_view driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string_view names = asked != nullptr ? asked : "";
    while (!names.empty()) {
        const std::size_t comma = names.find(',');
        if (same_driver_name(names.substr(0, comma), driver)) {
            return true;
        }
        names.remove_prefix(comma == std::string_view::npos ? names.size() : comma + 1);
    }
    return false;
}

bool on_a_real_display() {
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string_view driver = current != nullptr ? current : "";
    const bool invisible =
        std::any_of(kInvisibleDrivers.begin(), kInvisibleDrivers.end(),
                    [driver](std::string_view each) { return same_driver_name(each, driver); });
    return !invisible || driver_was_asked_for(driver);
}

// Holds back what the libraries write to standard error while SDL looks for a display, and
// writes it out afterwards unless dropped. SDL tries every display system it knows before its
// last resort, and Wayland's library complains of a missing runtime folder even to someone who
// never asked for Wayland: with no display at all, such lines would only bury the one line
// that says what to do.
class HeldStandardError {
  public:
    HeldStandardError();
    ~HeldStandardError();
    HeldStandardError(const HeldStandardError&) = delete;
    HeldStandardError& operator=(const HeldStandardError&) = delete;

    void drop() { dropped_ = true; }

  private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> held_{std::tmpfile(), &std::fclose};
    int saved_ = -1;  // the real standard error while it is held
    bool dropped_ = false;
};

HeldStandardError::HeldStandardError() {
    if (!held_) {
        return;  // nowhere to hold it: it goes out as it comes
    }
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    if (saved_ >= 0 && dup2(fileno(held_.get()), STDERR_FILENO) < 0) {
        close(saved_);
        saved_ = -1;
    }
}

HeldStandardError::~HeldStandardError() {
    if (saved_ < 0) {
        return;
    }
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    if (dropped_) {
        return;
    }
    std::rewind(held_.get());
    std::array<char, 512> buffer{};
    std::size_t count = 0;
    while ((count = std::fread(buffer.data(), 1, buffer.size(), held_.get())) > 0) {
        std::fwrite(buffer.data(), 1, count, stderr);
    }
}

// The variables that name a desktop's display, in the order SDL tries their drivers.
constexpr std::array<std::string_view, 2> kDisplayVariables{"DISPLAY", "WAYLAND_DISPLAY"};

// A display named but not answering is another fault than none named: the player has to
// start that display's server, or fix the name, rather than look for a variable to set.
std::string no_display_reason() {
    std::vector<std::string> named;
    for (const std::string_view variable : kDisplayVariables) {
        const char* value = SDL_getenv(variable.data());
        if (value != nullptr && *value != '\0') {
            named.push_back(std::string(value) + " (" + std::string(variable) + ")");
        }
    }
    const std::string what_to_set =
        "set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to your desktop's display";
    if (named.empty()) {
        return "no display found: " + what_to_set;
    }
    const std::string displays = named.size() == 1
                                     ? "the display " + named.front()
                                     : "the displays " + named.front() + " and " + named.back();
    return displays + " did not answer; " + what_to_set;
}

}  // namespace

NoDisplayError::NoDisplayError() : SdlError(no_display_reason()) {}

void start_video() {
    HeldStandardError search_messages;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw_sdl_error("Cannot start the video system");
    }
    if (!on_a_real_display()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        search_messages.drop();
        throw NoDisplayError();
    }
}

// The display comes first: without one nothing else is worth starting, and a player told of a
// missing sound device would look in the wrong place.
MediaLayer::Sdl::Sdl() {
    start_video();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        const char* driver = SDL_getenv("SDL_AUDIODRIVER");
        const std::string error = SDL_GetError();
        SDL_Quit();
        throw SdlError(std::string("Cannot start audio (driver ") + (driver ? driver : "default") +
                       "): " + error);
    }
    // Pads are an extra: a machine where SDL cannot look for them still plays by keyboard.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

MediaLayer::Sdl::~Sdl() {
    SDL_Quit();
}

MediaLayer::ImageLibrary::ImageLibrary() {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        throw_sdl_error("Cannot start the image library");
    }
}

MediaLayer::ImageLibrary::~ImageLibrary() {
    IMG_Quit();
}

MediaLayer::FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) {
        throw_sdl_error("Cannot start the font library");
    }
}

MediaLayer::FontLibrary::~FontLibrary() {
    TTF_Quit();
}

}  // namespace kelvara
