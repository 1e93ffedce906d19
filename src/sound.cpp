#include "sound.hpp"

#include <algorithm>
#include <utility>

#include "platform/audio_device.hpp"
#include "platform/events.hpp"
#include "platform/game_actions.hpp"

namespace kelvara {
namespace {

// The mixer counts plays, not repeats: a playlist or forced track is heard once.
constexpr int kPlayOnce = 1;
// The menu music is heard twice before the stream goes idle.
constexpr int kMenuMusicPlays = 2;

const SoundManager::Row* find_row(auto& table, std::string_view name) {
    const auto row =
        std::find_if(table.begin(), table.end(),
                     [name](const SoundManager::Row& each) { return each.name == name; });
    return row == table.end() ? nullptr : &*row;
}

// SDL names a lost device it had opened by its id; since 2.24 it also reports devices it only
// listed, with id 0. The game opens one output device, the mixer's.
bool is_output_device_loss(const SDL_Event& event) {
    return event.type == SDL_AUDIODEVICEREMOVED && event.adevice.which != 0 &&
           event.adevice.iscapture == 0;
}

}  // namespace

SoundManager::SoundManager(Platform& platform, double volume)
    : SoundManager(platform, std::make_unique<SdlMixer>(), volume) {}

SoundManager::SoundManager(Platform& platform, std::unique_ptr<Mixer> mixer, double volume)
    : platform_(platform), mixer_(std::move(mixer)), volume_(volume) {
    mixer_->post_music_end_as(MUSIC_END_EVENT);
    // Music loads only when it plays, which may be an hour in. Checking every file now, with the
    // device just open, stops a broken install at start-up with the name of the file at fault.
    for (const Row& track : music_tracks) {
        mixer_->check_sound_file(track.file);
    }
    for (const Row& effect : sound_effects) {
        mixer_->check_sound_file(effect.file);
    }
    for (const Row& track : music_tracks) {
        music_queue_.emplace_back(track.name);
    }
    platform_.random().shuffle(music_queue_);
}

void SoundManager::handle_event(const SDL_Event& event) {
    if (event.type == MUSIC_END_EVENT && music_active_) {
        // Cleared first, so a refill here leaves nothing out: the track that just ended may
        // come again at once.
        current_track_.reset();
        _play_next_track();
    }
    if (is_key_press(event, kMusicSwitchKey)) {
        toggle_music();
    }
    if (is_output_device_loss(event)) {
        note_device_lost();
    }
}

void SoundManager::play_menu_music() {
    if (mixer_->music_playing()) {
        return;
    }
    play_music_file(menu_music, kMenuMusicPlays);
    print("Playing menu music");
}

void SoundManager::start_music() {
    if (!music_active_ || mixer_->music_playing()) {
        return;
    }
    print("Starting music playback.");
    _play_next_track();
}

void SoundManager::stop_music() {
    music_active_ = false;
    mixer_->halt_music();
    current_track_.reset();
}

void SoundManager::toggle_music() {
    if (music_active_) {
        stop_music();
        print("Music turned off.");
    } else {
        music_active_ = true;
        start_music();
        print("Music turned on.");
    }
}

void SoundManager::set_volume(double volume) {
    volume_ = std::clamp(volume, 0.0, 1.0);
    mixer_->set_music_volume(volume_);
}

void SoundManager::play_sfx(std::string_view sfx_name) {
    const Row* row = find_row(sound_effects, sfx_name);
    if (!sfx_active_ || row == nullptr) {
        return;
    }
    // With every channel busy the effect is not heard; a power-up tries again next frame.
    mixer_->play_effect(row->file, volume_);
}

void SoundManager::stop_sfx() {
    mixer_->halt_effects();
}

void SoundManager::force_play_music() {
    mixer_->halt_music();
    current_track_.reset();
    if (!music_active_ || music_tracks.empty()) {
        return;
    }
    const int last = static_cast<int>(music_tracks.size()) - 1;
    const Row& track = music_tracks[static_cast<std::size_t>(platform_.random().range(0, last))];
    play_music_file(track.file, kPlayOnce);
    current_track_ = std::string(track.name);
    print("Forced play: " + std::string(track.name));
}

void SoundManager::toggle_sfx() {
    sfx_active_ = !sfx_active_;
    print(sfx_active_ ? "SFX On" : "SFX Off");
}

std::string SoundManager::sfx_status() const {
    return sfx_active_ ? "On" : "Off";
}

std::string SoundManager::music_status() const {
    return music_active_ ? "On" : "Off";
}

void SoundManager::_play_next_track() {
    if (music_queue_.empty()) {
        refill_queue();
    }
    const std::string name = music_queue_.front();
    music_queue_.erase(music_queue_.begin());
    play_music_file(find_row(music_tracks, name)->file, kPlayOnce);
    current_track_ = name;
}

void SoundManager::refill_queue() {
    for (const Row& track : music_tracks) {
        if (!current_track_ || track.name != *current_track_) {
            music_queue_.emplace_back(track.name);
        }
    }
    platform_.random().shuffle(music_queue_);
}

void SoundManager::note_device_lost() {
    if (device_lost_) {
        return;
    }
    device_lost_ = true;
    // Nothing else changes. SDL goes on calling the mixer at the device's pace, into a buffer
    // nobody hears (or, on a driver that stopped calling it, the mixer moves to the dummy
    // driver), so tracks end and hand over as before: the game plays on as it would on the
    // dummy driver, and says so once.
    platform_.print_error_line("kelvara: Lost the audio device (driver " + audio_driver_name() +
                               "); playing on without sound");
    mixer_->play_on_unheard();
}

void SoundManager::play_music_file(std::string_view file, int plays) {
    mixer_->set_music_volume(volume_);
    mixer_->play_music(file, plays);
}

}  // namespace kelvara
