#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "asset_paths.hpp"
#include "platform/mixer.hpp"
#include "platform/platform.hpp"

namespace kelvara {

// The effects the game plays, named once: a misspelt name would silently play nothing.
namespace sfx {
inline constexpr std::string_view pickup_snow = "pickup_snow";
inline constexpr std::string_view powerup_active = "powerup_active";
}  // namespace sfx

// Plays all sound of the game: the menu music, a shuffled playlist of named tracks, tracks
// forced at random when a mode starts, and short effects on the mixer's channels. The playlist
// advances on the mixer's end-of-music notification, which reaches the game as an event in the
// next event pass; the music switch is judged only then.
class SoundManager {
  public:
    struct Row {
        std::string_view name;
        std::string_view file;
    };

    // Posted by the mixer whenever the music stream stops playing: at a track's end and when
    // playing music is halted (not on a halt of idle music, nor when a new track replaces one).
    static constexpr Uint32 MUSIC_END_EVENT = SDL_USEREVENT + 1;
    // Also the file of the playlist's last track.
    static constexpr std::string_view menu_music = asset::menu_music;
    static constexpr std::array<Row, 8> music_tracks{{
        {"Winter Waves", asset::songs[0]},
        {"Isle Of Atmospheres", asset::songs[1]},
        {"Wobble Doom", asset::songs[2]},
        {"Millenia", asset::songs[3]},
        {"Late Night Sezsh", asset::songs[4]},
        {"Dances With Synths", asset::songs[5]},
        {"Minty Awakening", asset::songs[6]},
        {"Lo-Fi-Si", asset::menu_music},
    }};
    // No "win" row: nothing plays it and its file is not shipped.
    static constexpr std::array<Row, 2> sound_effects{{
        {sfx::pickup_snow, asset::snow_pickup_sound},
        {sfx::powerup_active, asset::powerup_active_sound},
    }};

    // Plays through SDL_mixer: opens the audio device (throws SdlError naming the driver when
    // it cannot), reads every sound file once (throws SdlError naming the first that cannot be
    // read) and shuffles the playlist; nothing plays yet.
    explicit SoundManager(Platform& platform, double volume = 0.2);
    // Plays through the given mixer instead, which checks the files.
    SoundManager(Platform& platform, std::unique_ptr<Mixer> mixer, double volume = 0.2);
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Reacts to the end-of-music notification, to the M key and to the loss of the audio
    // device; ignores every other event.
    void handle_event(const SDL_Event& event);
    // Starts the menu music, heard twice, when the music stream is idle.
    void play_menu_music();
    // Starts the next playlist track when the switch is on and the stream is idle.
    void start_music();
    void stop_music();
    void toggle_music();
    // Limits the volume to 0 ... 1; the music follows at once, effects from their next start.
    void set_volume(double volume);
    // Plays one effect on the first free channel; dropped when all channels are busy. A name
    // without a row, or the effects switch off, does nothing.
    void play_sfx(std::string_view sfx_name);
    void stop_sfx();
    // Halts the music; with the switch on, a track chosen at random plays.
    void force_play_music();
    void toggle_sfx();
    std::string sfx_status() const;
    std::string music_status() const;

    double volume() const { return volume_; }
    // The music switch.
    bool music_active() const { return music_active_; }
    // Turns the switch on or off without touching the stream; the next notification or
    // start_music acts on it.
    void set_music_active(bool active) { music_active_ = active; }
    bool sfx_active() const { return sfx_active_; }
    // The playlist or forced track that plays; the menu music leaves it as it is.
    const std::optional<std::string>& current_track() const { return current_track_; }
    const std::vector<std::string>& music_queue() const { return music_queue_; }
    // Whether the audio device went away (a sound server stopped, a card unplugged): the game
    // plays on without being heard.
    bool device_lost() const { return device_lost_; }

  private:
    void _play_next_track();
    void refill_queue();
    void note_device_lost();
    // Plays the file on the music stream at the current volume.
    void play_music_file(std::string_view file, int plays);
    void print(const std::string& line) { platform_.print_line(line); }

    Platform& platform_;
    std::unique_ptr<Mixer> mixer_;
    double volume_;
    bool music_active_ = true;
    bool sfx_active_ = true;
    std::vector<std::string> music_queue_;
    std::optional<std::string> current_track_;
    bool device_lost_ = false;
};

}  // namespace kelvara
