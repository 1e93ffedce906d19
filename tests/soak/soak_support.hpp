#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app.hpp"
#include "platform/platform.hpp"
#include "support/fake_platform.hpp"
#include "support/sdl_events.hpp"

namespace kelvara::soak {

using testing::FakePlatform;

// The platform the soak scripts: the soak moves the clock one frame at a time (a frame's wait
// passes at once), holds the keys it chose and puts the mouse where it clicks. Lines the game
// prints are counted, not kept or printed, so a long run stays flat and writes only its own.
inline testing::PlatformOptions soak_platform(std::uint64_t seed) {
    return {.seed = seed, .waits_move_the_clock = false, .keep_records = false};
}

// Stops every open audio device pulling samples. The dummy driver plays at the wall clock's
// pace, so without this a track would end after fifty real seconds, at a frame that depends on
// the machine's speed, and one seed would not replay one run. Returns how many were stopped.
inline int hold_audio_still() {
    // SDL numbers open devices from 1 and keeps few; a handful covers every one the game opens.
    constexpr SDL_AudioDeviceID kHighestDeviceId = 16;
    int held = 0;
    for (SDL_AudioDeviceID id = 1; id <= kHighestDeviceId; ++id) {
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) {
            SDL_PauseAudioDevice(id, 1);
            ++held;
        }
    }
    return held;
}

// Moves the mouse to a point and clicks there, as a user does: the menus read the mouse's
// position, not the click's.
inline void click_at(FakePlatform& platform, Point at, Uint8 button = SDL_BUTTON_LEFT) {
    platform.mouse = at;
    testing::push_mouse_button(button, at.x, at.y);
}

// The buttons that hear clicks in the App's current state: the pause menu's in every play
// state (with the last layout it had), none once the App is quitting.
inline const ButtonList* buttons_in_charge(const App& app) {
    switch (app.state().app_state()) {
        case APPSTATE::MAIN_MENU:
            return &app.main_menu().buttons;
        case APPSTATE::GAME_OVER:
            return &app.game_over().buttons;
        case APPSTATE::ENDLESS:
        case APPSTATE::PAUSED:
        case APPSTATE::TUTORIAL:
        case APPSTATE::TIMED:
            return &app.pause_menu().buttons;
        case APPSTATE::QUIT_APP:
        case APPSTATE::WIN:
            return nullptr;
    }
    return nullptr;
}

// The state's name without its enumeration, as the soak prints it.
inline std::string_view state_name(APPSTATE state) {
    std::string_view printed = printed_form(state);
    return printed.substr(printed.find('.') + 1);
}

// The process's resident memory in kB, from /proc/self/status; 0 where there is none.
inline long resident_kib() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// Both programs' main: headless drivers (no window shows and nothing sounds, unless the caller
// set drivers of its own), the options parsed, and the usage line with status 2 when they do
// not parse.
template <typename Options, typename Run>
int run_headless(int argc, char** argv, std::optional<Options> (*parse)(int, char**),
                 std::string_view usage, Run run) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::optional<Options> options;
    try {
        options = parse(argc, argv);
    } catch (const std::exception&) {
        options.reset();
    }
    if (!options) {
        std::cerr << "usage: " << usage << '\n';
        return 2;
    }
    return run(*options);
}

}  // namespace kelvara::soak
