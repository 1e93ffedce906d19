#include "platform/mixer.hpp"

#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdl_error.hpp"
#include "platform/sound_arrival.hpp"
#include "platform/wav_file.hpp"

namespace kelvara {
namespace {

// SDL_mixer's hook takes no argument, so the event type it posts lives here. It is read on the
// audio thread at a track's end.
std::atomic<Uint32> music_end_event_type{0};

// Runs on the audio thread at a track's end and on the main thread inside a halt. Posting an
// event is safe from either; calling back into the mixer here would deadlock it.
void post_music_end() {
    SDL_Event event{};
    event.type = music_end_event_type.load();
    SDL_PushEvent(&event);
}

int mixer_volume(double fraction) {
    return static_cast<int>(std::lround(fraction * MIX_MAX_VOLUME));
}

// The lowest channel that plays nothing, or -1 when all are busy.
int free_channel() {
    for (int channel = 0; channel < SdlMixer::kEffectChannels; ++channel) {
        if (Mix_Playing(channel) == 0) {
            return channel;
        }
    }
    return -1;
}

StreamPtr open_sound_file(const std::string& path) {
    return StreamPtr(SDL_RWFromFile(path.c_str(), "rb"));
}

}  // namespace

void check_sound(StreamPtr stream, const std::string& name) {
    const std::string failure = "Cannot load the sound file " + name;
    if (!stream) {
        throw_sdl_error(failure);
    }
    if (const std::optional<std::string> fault = wav_fault(*stream)) {
        throw SdlError(failure + ": " + *fault);
    }
}

MusicPtr load_music(StreamPtr stream, const std::string& name) {
    const std::string failure = "Cannot load the music file " + name;
    if (!stream) {
        throw_sdl_error(failure);
    }
    // Every sound of the game is a WAV, which its ".wav" name tells the mixer.
    MusicPtr music(Mix_LoadMUSType_RW(stream.release(), MUS_WAV, 1));
    if (!music) {
        throw_sdl_error(failure);
    }
    return music;
}

ChunkPtr load_effect(StreamPtr stream, const std::string& name) {
    // A null stream goes on to the mixer, which refuses it with a reason of its own.
    ChunkPtr chunk(Mix_LoadWAV_RW(stream.release(), 1));
    if (!chunk) {
        throw_sdl_error("Cannot load the sound effect " + name);
    }
    return chunk;
}

SdlMixer::SdlMixer() {
    // A WAV cut short is refused when read, rather than played up to where it breaks off.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    if (Mix_AllocateChannels(kEffectChannels) != kEffectChannels) {
        throw_sdl_error("Cannot set up " + std::to_string(kEffectChannels) + " effect channels");
    }
    on_sound_file_arrival([this](const std::string& file) { play_arrived_music(file); });
}

SdlMixer::~SdlMixer() {
    on_sound_file_arrival({});
    // Unhooked first: nobody reads a notification posted on the way out.
    Mix_HookMusicFinished(nullptr);
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
}

void SdlMixer::post_music_end_as(Uint32 event_type) {
    music_end_event_type = event_type;
    Mix_HookMusicFinished(post_music_end);
}

void SdlMixer::play_music(std::string_view file, int plays) {
    const std::string path(file);
    if (!sound_file_arrived(path)) {
        await_music(path, plays);
        return;
    }
    awaited_music_.reset();
    MusicPtr music = load_music(open_sound_file(path), path);
    // SDL_mixer counts plays, not repeats: 1 plays a track once, 2 plays it twice.
    if (Mix_PlayMusic(music.get(), plays) != 0) {
        throw_sdl_error("Cannot play the music file " + path);
    }
    // The old music is freed only now that the new one has replaced it on the stream.
    music_ = std::move(music);
}

void SdlMixer::await_music(std::string file, int plays) {
    Mix_HookMusicFinished(nullptr);
    Mix_HaltMusic();
    music_.reset();
    if (music_end_event_type != 0) {
        Mix_HookMusicFinished(post_music_end);
    }
    awaited_music_ = AwaitedMusic{std::move(file), plays};
}

void SdlMixer::play_arrived_music(const std::string& file) {
    if (awaited_music_ && awaited_music_->file == file) {
        play_music(file, awaited_music_->plays);
    }
}

void SdlMixer::halt_music() {
    if (awaited_music_) {
        // Halting a track that waits for its file ends it as halting one that plays does.
        awaited_music_.reset();
        if (music_end_event_type != 0) {
            post_music_end();
        }
        return;
    }
    Mix_HaltMusic();
    music_.reset();
}

bool SdlMixer::music_playing() const {
    return awaited_music_.has_value() || Mix_PlayingMusic() != 0;
}

void SdlMixer::set_music_volume(double volume) {
    Mix_VolumeMusic(mixer_volume(volume));
}

bool SdlMixer::play_effect(std::string_view file, double volume) {
    Mix_Chunk* chunk = effect(file);
    const int channel = free_channel();
    if (channel < 0) {
        return false;
    }
    // The volume goes on the channel, not on the shared chunk, so effects already playing keep
    // theirs. The channel is idle and only this thread starts channels, so it takes effect
    // from the first sample.
    Mix_Volume(channel, mixer_volume(volume));
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        throw_sdl_error("Cannot play the sound effect " + std::string(file));
    }
    return true;
}

void SdlMixer::halt_effects() {
    Mix_HaltChannel(-1);
}

void SdlMixer::check_sound_file(std::string_view file) {
    const std::string path(file);
    // One still on its way is checked as it is played.
    if (sound_file_arrived(path)) {
        check_sound(open_sound_file(path), path);
    }
}

Mix_Chunk* SdlMixer::effect(std::string_view file) {
    auto cached = effects_.find(file);
    if (cached == effects_.end()) {
        const std::string path(file);
        cached = effects_.emplace(path, load_effect(open_sound_file(path), path)).first;
    }
    return cached->second.get();
}

}  // namespace kelvara
