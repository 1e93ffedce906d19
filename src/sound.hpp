#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/platform.hpp"

namespace kelvara {

// Plays the menu music, the shuffled playlist and the sound effects.
class SoundManager {
  public:
    explicit SoundManager(Platform& platform, double volume = 0.2);

    void handle_event(const SDL_Event& event);
    void play_menu_music();
    void start_music();
    void stop_music();
    void stop_sfx();
    void set_volume(double volume);
    void force_play_music();

    bool music_active = true;
    std::optional<std::string> current_track;

  private:
    Platform& platform_;
    double volume_;
};

}  // namespace kelvara
