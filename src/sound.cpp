#include "sound.hpp"

namespace kelvara {

SoundManager::SoundManager(Platform& platform, double volume)
    : platform_(platform), volume_(volume) {}

void SoundManager::handle_event(const SDL_Event&) {}
void SoundManager::play_menu_music() {}
void SoundManager::start_music() {}
void SoundManager::stop_music() {
    music_active = false;
    current_track.reset();
}
void SoundManager::stop_sfx() {}
void SoundManager::set_volume(double volume) {
    volume_ = volume;
}
void SoundManager::force_play_music() {
    current_track.reset();
}

}  // namespace kelvara
