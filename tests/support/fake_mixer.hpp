#pragma once

#include <SDL.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mixer.hpp"

namespace kelvara::testing {

// A mixer that plays nothing and keeps a record instead, so sound logic runs instantly and
// exactly. Music ends only when the test says so; like SDL_mixer, it posts the end-of-music
// event when playing music ends or is halted, never on a halt of idle music nor when a new
// track replaces the playing one. It has as many effect channels as the real one.
class FakeMixer final : public Mixer {
  public:
    struct MusicPlay {
        std::string file;
        int plays;
        double volume;
        bool operator==(const MusicPlay&) const = default;
    };
    struct EffectPlay {
        std::string file;
        double volume;
        bool operator==(const EffectPlay&) const = default;
    };

    void post_music_end_as(Uint32 event_type) override { music_end_event = event_type; }
    void play_music(std::string_view file, int plays) override {
        music_plays.push_back({std::string(file), plays, music_volume});
        playing_ = true;
    }
    void halt_music() override { stop_playing(); }
    bool music_playing() const override { return playing_; }
    void set_music_volume(double volume) override { music_volume = volume; }
    bool play_effect(std::string_view file, double volume) override {
        for (std::optional<EffectPlay>& channel : channels) {
            if (!channel) {
                channel = EffectPlay{std::string(file), volume};
                return true;
            }
        }
        return false;
    }
    void halt_effects() override { channels.fill(std::nullopt); }
    void check_sound_file(std::string_view file) override { checked_files.emplace_back(file); }

    // The playing music reaches the end of its last play.
    void finish_music() { stop_playing(); }
    // One effect plays out and frees its channel.
    void finish_effect(std::size_t channel) { channels.at(channel).reset(); }

    // The music that plays now, if any.
    std::optional<MusicPlay> playing() const {
        return playing_ ? std::optional(music_plays.back()) : std::nullopt;
    }
    int busy_channels() const {
        int busy = 0;
        for (const std::optional<EffectPlay>& channel : channels) {
            busy += channel ? 1 : 0;
        }
        return busy;
    }

    std::optional<Uint32> music_end_event;
    // Every track started, in order, with the music volume it started at.
    std::vector<MusicPlay> music_plays;
    double music_volume = 1.0;
    std::array<std::optional<EffectPlay>, SdlMixer::kEffectChannels> channels;
    // Every file checked, in order.
    std::vector<std::string> checked_files;

  private:
    void stop_playing() {
        if (!playing_) {
            return;
        }
        playing_ = false;
        if (music_end_event) {
            SDL_Event event{};
            event.type = *music_end_event;
            SDL_PushEvent(&event);
        }
    }

    bool playing_ = false;
};

}  // namespace kelvara::testing
