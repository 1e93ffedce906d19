// The game as a web page. The browser owns the loop: it calls back once per animation frame,
// and a frame of the game runs on the callbacks that reach its beat, so the rules keep their
// 60 frames a second on any display. What the game tells the page passes here; what the page
// hands the game (the music as it arrives) goes through sound_arrival_web.cpp.
#include <SDL.h>
#include <emscripten.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <iostream>
#include <memory>

#include "app.hpp"
#include "kelvara_version.hpp"
#include "platform/beat_gate.hpp"
#include "platform/sound_arrival.hpp"

namespace {

// Tells the page's script how the game is doing: "window-open", "frame" (with the count of
// frames run so far, of the callbacks that came and the milliseconds this frame's work took),
// "ended" or "failed".
EM_JS(void, tell_page, (const char* news, double frames, double callbacks, double work), {
    if (Module.onKelvara) {
        Module.onKelvara(UTF8ToString(news), frames, callbacks, work);
    }
});

struct Game {
    explicit Game(std::uint64_t seed) : platform(seed), app(kelvara::version_text, platform) {}

    kelvara::SdlPlatform platform;
    kelvara::App app;
    kelvara::BeatGate gate{kelvara::kFramesPerSecond};
    double frames = 0;
    double callbacks = 0;
};

std::unique_ptr<Game>& the_game() {
    static std::unique_ptr<Game> game;
    return game;
}

void end_game(const char* news) {
    emscripten_cancel_main_loop();
    // Everything the game holds goes now, the audio device and the window with it.
    the_game().reset();
    tell_page(news, 0, 0, 0);
}

void report(const std::exception& error) {
    std::cerr << "kelvara: " << error.what() << std::endl;
}

void on_animation_frame() {
    Game& game = *the_game();
    ++game.callbacks;
    if (!game.gate.opens(emscripten_get_now())) {
        return;
    }
    const double work_started = emscripten_get_now();
    try {
        kelvara::deliver_sound_arrivals();
        if (!game.app.run_frame()) {
            end_game("ended");
            return;
        }
    } catch (const std::exception& error) {
        report(error);
        end_game("failed");
        return;
    }
    ++game.frames;
    tell_page("frame", game.frames, game.callbacks, emscripten_get_now() - work_started);
}

// A hidden tab gets no animation frames: the game stands still, as a game whose window lost
// the focus does, so it pauses as that one would.
int hidden_tab_leaves_the_window(void*, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_HIDDEN) {
        SDL_Event left = *event;
        left.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&left);
    }
    return 1;
}

}  // namespace

int main() {
    try {
        the_game() = std::make_unique<Game>(static_cast<std::uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
        the_game()->app.start();
    } catch (const std::exception& error) {
        report(error);
        tell_page("failed", 0, 0, 0);
        return 1;
    }
    SDL_AddEventWatch(hidden_tab_leaves_the_window, nullptr);
    tell_page("window-open", 0, 0, 0);
    // 0 frames a second: on the browser's animation frames. The game lives on in the_game()
    // after main returns.
    emscripten_set_main_loop(on_animation_frame, 0, 0);
    return 0;
}
