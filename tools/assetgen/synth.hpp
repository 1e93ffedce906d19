#pragma once

// A small software synthesiser: patches, drums, effects and a mastering chain. Everything
// renders offline into float buffers at kSampleRate.

#include <cstdint>
#include <vector>

#include "rng.hpp"
#include "wav.hpp"

namespace kelvara::assetgen {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2.0 * kPi;

double midi_to_hz(double midi);

enum class Wave { Sine, Triangle, Saw, Square, Fm, Organ };

struct Patch {
    Wave wave = Wave::Sine;
    int voices = 1;         // unison voices
    double detune = 0.0;    // cents between the outermost unison voices
    double attack = 0.005;  // seconds
    double decay = 0.3;     // time constant of the fall to the sustain level
    double sustain = 0.7;
    double release = 0.15;    // seconds to silence after the note ends
    double cutoff = 0.0;      // low-pass cutoff in Hz; 0 leaves the tone unfiltered
    double cutoff_env = 0.0;  // extra cutoff at the note's start, decaying with env_decay
    double env_decay = 0.2;
    double resonance = 0.0;  // 0 (none) .. 0.9 (whistling)
    double key_track = 0.0;  // cutoff follows pitch by this many times the note frequency
    double fm_ratio = 1.0;   // Fm: modulator frequency over carrier frequency
    double fm_index = 0.0;   // Fm: modulation depth at the note's start
    double fm_decay = 0.3;   // Fm: time constant of the depth
    double fm_floor = 0.0;   // Fm: depth that remains while the note holds
    double vibrato_rate = 5.0;
    double vibrato_depth = 0.0;  // semitones
    double vibrato_delay = 0.25;
    double glide = 0.0;  // semitones the pitch slides in from
    double glide_time = 0.05;
    double wobble_rate = 0.0;     // Hz of an LFO on the cutoff, locked to song time
    double wobble_octaves = 0.0;  // how far the LFO opens the cutoff
    double sub_octave = 0.0;      // level of a sine an octave below
    double drive = 0.0;           // soft saturation amount
    double gain = 1.0;
    double reverb = 0.0;  // send levels
    double echo = 0.0;
    bool ducked = false;  // pumped by the kick drum (dance music sidechain)
};

struct MasterSettings {
    double reverb_wet = 0.35;
    double room_size = 0.82;  // comb feedback
    double damping = 0.35;
    double echo_beats = 0.75;
    double echo_feedback = 0.35;
    double lowpass = 0.0;     // final tone control in Hz, 0 = off
    double crackle = 0.0;     // vinyl crackle level
    double hiss = 0.0;        // tape hiss level
    double duck_depth = 0.0;  // sidechain pump depth
    double fade_out = 2.0;    // seconds of fade at the end
    double target_rms = 0.115;
};

class Mix {
  public:
    Mix(double seconds, double bpm, uint64_t seed);

    double seconds() const { return static_cast<double>(dry_.size()) / kSampleRate; }
    void note(const Patch& p, double start, double length, double midi, double velocity);

    void kick(double t, double velocity, double tone = 1.0);
    void snare(double t, double velocity, double tone = 1.0, double reverb = 0.2);
    void hat(double t, double velocity, bool open);
    void clap(double t, double velocity);
    void rim(double t, double velocity);
    void shaker(double t, double velocity);
    void crash(double t, double velocity);
    // Filtered noise that swells and ebbs, like surf or wind.
    void swell(double t, double length, double velocity, double low_hz, double high_hz);

    // Effects, loudness matching and limiting; returns the finished mono signal.
    std::vector<float> master(const MasterSettings& settings);

  private:
    void add(size_t i, double v, double reverb, double echo, bool ducked);
    void join_ducked_bus(double duck_depth);
    void run_echo(double beats, double feedback);
    void add_record_noise(std::vector<float>& out, double crackle, double hiss);

    double bpm_;
    Rng rng_;
    std::vector<float> dry_, ducked_, reverb_send_, echo_send_;
    std::vector<double> kick_times_;
};

}  // namespace kelvara::assetgen
