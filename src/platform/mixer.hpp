#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio_device.hpp"
#include "platform/mixer_handles.hpp"
#include "platform/sdl_handles.hpp"

namespace kelvara {

// The game's loaders of a sound, each from a stream over the sound's file or its bytes in
// memory, which it closes; `name` stands for the file in the errors. The mixer below opens
// the file and comes here, so the file and the bytes take one road.
// Looks the sound over without reading its samples. Throws SdlError "Cannot load the sound
// file <name>: <reason>" when the stream is null (SDL's reason), is not a WAV sound, or holds
// less than its headers promise.
void check_sound(StreamPtr stream, const std::string& name);
// Throw SdlError naming the file and SDL_mixer's reason when it cannot decode the sound.
MusicPtr load_music(StreamPtr stream, const std::string& name);
ChunkPtr load_effect(StreamPtr stream, const std::string& name);

// The game's view of the audio mixer: one music stream and a few effect channels. The sound
// manager decides what plays; the mixer only plays it. Tests put a recording stand-in here so
// that music need not run in real time.
class Mixer {
  public:
    virtual ~Mixer() = default;

    // From now on an event of this type is posted into the event queue whenever the music
    // stream stops playing: when a track ends after its last play (from the audio thread) and
    // when playing music is halted (from inside the halt). A halt of idle music posts nothing,
    // and neither does a new track that replaces the playing one.
    virtual void post_music_end_as(Uint32 event_type) = 0;

    // Loads the file and plays it `plays` times (1 plays it once), replacing whatever plays,
    // at the music volume. Throws SdlError naming the file when it cannot be loaded or played.
    virtual void play_music(std::string_view file, int plays) = 0;
    virtual void halt_music() = 0;
    virtual bool music_playing() const = 0;
    // A fraction from 0 to 1; a playing track changes loudness at once.
    virtual void set_music_volume(double volume) = 0;

    // Plays the effect once at `volume` (0 to 1) on the lowest free channel. When every
    // channel is busy the effect is dropped and false comes back. Throws SdlError naming the
    // file when it cannot be loaded.
    virtual bool play_effect(std::string_view file, double volume) = 0;
    virtual void halt_effects() = 0;

    // Looks the sound file over without reading its samples. Throws SdlError naming the file
    // when it is missing, is not a WAV sound, or holds less than its headers promise.
    virtual void check_sound_file(std::string_view file) = 0;

    // Called once the audio device is lost: from then on the mixer must go on mixing at the
    // device's pace, unheard, so that tracks still end. A mixer that does so already does
    // nothing here.
    virtual void play_on_unheard() {}
};

// The mixer of the real game, on SDL_mixer. It opens the audio device for as long as it
// lives and keeps every effect it has decoded, so a channel never plays freed data. A track
// whose file has not arrived yet (a page fetches its music after the menu shows) counts as
// playing from the moment it is asked for, and is heard from the moment its file arrives.
class SdlMixer final : public Mixer {
  public:
    // 8 effect channels: at most that many effects overlap; one more is dropped.
    static constexpr int kEffectChannels = 8;

    // Throws SdlError naming the audio driver and SDL's reason when the device cannot open.
    SdlMixer();
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    void post_music_end_as(Uint32 event_type) override;
    void play_music(std::string_view file, int plays) override;
    void halt_music() override;
    bool music_playing() const override;
    void set_music_volume(double volume) override;
    bool play_effect(std::string_view file, double volume) override;
    void halt_effects() override;
    void check_sound_file(std::string_view file) override;
    void play_on_unheard() override { device_.play_on_unheard(); }

  private:
    struct AwaitedMusic {
        std::string file;
        int plays;
    };

    Mix_Chunk* effect(std::string_view file);
    // Stops the music heard now, as a new track would replace it: without the end notification.
    void await_music(std::string file, int plays);
    void play_arrived_music(const std::string& file);

    // Declared in the order they are needed, so they are undone in reverse: the effects and
    // the music are freed before the device closes, and SDL_mixer quits last.
    MixerLibrary library_;
    AudioDevice device_;
    // Decoded effects by file, read once: a power-up plays one every frame.
    std::map<std::string, ChunkPtr, std::less<>> effects_;
    // The music on the stream; replaced only after the new one took over the stream.
    MusicPtr music_;
    std::optional<AwaitedMusic> awaited_music_;
};

}  // namespace kelvara
