#include "sound.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/events.hpp"
#include "platform/sdl_error.hpp"

namespace kelvara {
namespace {

// SDL_mixer counts plays, not repeats: 1 plays a track once, 2 plays it twice.
constexpr int kPlayOnce = 1;
// The menu music is heard twice before the stream goes idle.
constexpr int kMenuMusicPlays = 2;

// Runs on the audio thread at a track's end and on the main thread inside a halt. Posting an
// event is safe from either; calling back into the mixer here would deadlock it.
void post_music_end() {
    SDL_Event event{};
    event.type = SoundManager::MUSIC_END_EVENT;
    SDL_PushEvent(&event);
}

int mixer_volume(double fraction) {
    return static_cast<int>(std::lround(fraction * MIX_MAX_VOLUME));
}

const SoundManager::Row* find_row(auto& table, std::string_view name) {
    const auto row =
        std::find_if(table.begin(), table.end(),
                     [name](const SoundManager::Row& each) { return each.name == name; });
    return row == table.end() ? nullptr : &*row;
}

// The lowest channel that plays nothing, or -1 when all are busy.
int free_channel() {
    const int channels = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < channels; ++channel) {
        if (Mix_Playing(channel) == 0) {
            return channel;
        }
    }
    return -1;
}

}  // namespace

SoundManager::SoundManager(Platform& platform, double volume)
    : platform_(platform), volume_(volume) {
    Mix_HookMusicFinished(post_music_end);
    for (const Row& track : music_tracks) {
        music_queue_.emplace_back(track.name);
    }
    platform_.random().shuffle(music_queue_);
}

SoundManager::~SoundManager() {
    // Unhooked first: nobody reads a notification posted on the way out.
    Mix_HookMusicFinished(nullptr);
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
}

void SoundManager::handle_event(const SDL_Event& event) {
    if (event.type == MUSIC_END_EVENT && music_active_) {
        // Cleared first, so a refill here leaves nothing out: the track that just ended may
        // come again at once.
        current_track_.reset();
        _play_next_track();
    }
    if (is_key_press(event, SDLK_m)) {
        toggle_music();
    }
}

void SoundManager::play_menu_music() {
    if (Mix_PlayingMusic() != 0) {
        return;
    }
    play_music_file(menu_music, kMenuMusicPlays);
    print("Playing menu music");
}

void SoundManager::start_music() {
    if (!music_active_ || Mix_PlayingMusic() != 0) {
        return;
    }
    print("Starting music playback.");
    _play_next_track();
}

void SoundManager::stop_music() {
    music_active_ = false;
    halt_music();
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
    Mix_VolumeMusic(mixer_volume(volume_));
}

void SoundManager::play_sfx(std::string_view sfx_name) {
    const Row* row = find_row(sound_effects, sfx_name);
    if (!sfx_active_ || row == nullptr) {
        return;
    }
    Mix_Chunk* chunk = effect(*row);
    const int channel = free_channel();
    if (channel < 0) {
        return;
    }
    // The volume goes on the channel, not on the shared chunk, so effects already playing keep
    // theirs. The channel is idle and only this thread starts channels, so it takes effect
    // from the first sample.
    Mix_Volume(channel, mixer_volume(volume_));
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        throw_sdl_error("Cannot play the sound effect " + std::string(row->file));
    }
}

void SoundManager::stop_sfx() {
    Mix_HaltChannel(-1);
}

void SoundManager::force_play_music() {
    halt_music();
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

void SoundManager::play_music_file(std::string_view file, int plays) {
    const std::string path(file);
    MusicPtr music(Mix_LoadMUS(path.c_str()));
    if (!music) {
        throw_sdl_error("Cannot load the music file " + path);
    }
    Mix_VolumeMusic(mixer_volume(volume_));
    if (Mix_PlayMusic(music.get(), plays) != 0) {
        throw_sdl_error("Cannot play the music file " + path);
    }
    // The old music is freed only now that the new one has replaced it on the stream.
    music_ = std::move(music);
}

void SoundManager::halt_music() {
    Mix_HaltMusic();
    music_.reset();
}

Mix_Chunk* SoundManager::effect(const Row& row) {
    auto cached = effects_.find(row.name);
    if (cached == effects_.end()) {
        const std::string path(row.file);
        ChunkPtr chunk(Mix_LoadWAV(path.c_str()));
        if (!chunk) {
            throw_sdl_error("Cannot load the sound effect " + path);
        }
        cached = effects_.emplace(row.name, std::move(chunk)).first;
    }
    return cached->second.get();
}

}  // namespace kelvara
