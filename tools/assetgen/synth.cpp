/*
 * Renders notes sample by sample and masters the sum into one mono signal. Mix::note runs a Unison
 * through pitch, filter, drive and envelope, and Mix::add spreads the result over a dry or ducked
 * bus and two effect sends of equal length. Mix::master then joins the ducked bus, runs the echo
 * and the reverb, adds tone and noise, and sets loudness and fades. It changes the buses in place,
 * so add all sounds first and call it once per Mix. The random generator is shared state too: an
 * extra draw shifts the later ones.
 */
#include "synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "svf.hpp"

namespace kelvara::assetgen {

namespace {

// Corrects the step of a naive saw or square at a discontinuity (PolyBLEP), which keeps
// high notes from aliasing into harsh whistles at our low sample rate.
double poly_blep(double t, double dt) {
    // Just after the jump. `t` is the phase in 0 to 1 and `dt` its advance per sample. With t =
    // 0.01 and dt = 0.04 the result is 0.5 - 0.0625 - 1 = -0.5625, which lifts a saw from -0.98 to
    // -0.4175.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // The mirror case, in the last sample before the jump: t = 0.99 gives +0.5625 and pulls the
    // saw from 0.98 down to 0.4175.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Level of a note `t` seconds in, when it is held for `length` seconds. The release starts from
// held(length), so a note shorter than its attack fades from the level it had reached, without a
// jump.
double envelope(const Patch& p, double t, double length) {
    auto held = [&](double u) {
        const double attack = std::max(p.attack, 0.002);
        if (u < attack) {
            const double x = u / attack;
            // Smoothstep: the slope is zero at both ends, so the attack has no corner. A quarter
            // of the way in, the level is 0.0625 * 2.5 = 0.156.
            return x * x * (3.0 - 2.0 * x);
        }
        // Starts at exactly 1 where the attack ends. One `decay` later, a sustain of 0.7 gives 0.7
        // + 0.3 * 0.37 = 0.81.
        return p.sustain + (1.0 - p.sustain) * std::exp(-(u - attack) / std::max(p.decay, 1e-3));
    };
    if (t < length) {
        return held(t);
    }
    // Mix::note applies the same 5 ms floor when it counts samples; change both together or tails
    // get cut off.
    const double release = std::max(p.release, 0.005);
    const double r = 1.0 - (t - length) / release;
    return r <= 0.0 ? 0.0 : held(length) * r * r;
}

double oscillator(Wave wave, double phase, double dt, double pulse = 0.5) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            // Runs from -1 at phase 0 to 1 at phase 0.5 and back. It has no jump, so it needs no
            // poly_blep.
            return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Wave::Saw:
            return 2.0 * phase - 1.0 - poly_blep(phase, dt);
        case Wave::Square: {
            double v = phase < pulse ? 1.0 : -1.0;
            v += poly_blep(phase, dt);
            // The falling edge sits at `pulse`, so the phase is shifted to put that edge at zero,
            // where poly_blep expects it: phase 0.51 becomes 0.01.
            v -= poly_blep(std::fmod(phase + 1.0 - pulse, 1.0), dt);
            return v;
        }
        case Wave::Organ:
            return 0.6 * std::sin(kTwoPi * phase) + 0.3 * std::sin(2.0 * kTwoPi * phase) +
                   0.15 * std::sin(3.0 * kTwoPi * phase);
        case Wave::Fm:
            break;  // handled by the caller, needs modulator state
    }
    return 0.0;
}

// The pitch of a note `t` seconds in, with its vibrato and glide.
double pitch_at(const Patch& p, double midi, double t) {
    double pitch = midi;
    if (p.vibrato_depth > 0.0 && t > p.vibrato_delay) {
        // The sine is rarely at zero when the delay ends, so its depth grows over 0.3 s to avoid a
        // pitch jump.
        const double fade_in = std::min(1.0, (t - p.vibrato_delay) / 0.3);
        pitch += p.vibrato_depth * fade_in * std::sin(kTwoPi * p.vibrato_rate * t);
    }
    if (p.glide != 0.0) {
        // The note starts `glide` semitones off and closes in: with -1 and 0.03 s it is still 0.37
        // semitones low after 0.03 s.
        pitch += p.glide * std::exp(-t / std::max(p.glide_time, 1e-3));
    }
    return pitch;
}

// The filter cutoff `t` seconds into a note: its envelope, key tracking and a wobble locked
// to the song's time.
double cutoff_at(const Patch& p, double song_time, double t, double hz) {
    double cutoff =
        p.cutoff + p.cutoff_env * std::exp(-t / std::max(p.env_decay, 1e-3)) + p.key_track * hz;
    if (p.wobble_rate > 0.0) {
        // Uses song time, not note time, so a new note joins the sweep where it stands. At 4.5
        // octaves, a cutoff of 110 Hz swings up to about 2489 Hz and back.
        const double lfo = 0.5 - 0.5 * std::cos(kTwoPi * p.wobble_rate * song_time);
        cutoff *= std::pow(2.0, p.wobble_octaves * lfo);
    }
    return cutoff;
}

// Up to eight oscillators of one note, detuned apart and starting at fixed, spread phases.
class Unison {
  public:
    explicit Unison(const Patch& p) : voices_(std::max(1, p.voices)) {
        for (int v = 0; v < voices_ && v < 8; ++v) {
            // Gives phases 0, 0.37, 0.74, 0.11 and so on. Voices that all started at zero would
            // stack their peaks at the note's start.
            phase_[v] = std::fmod(0.37 * v, 1.0);
        }
        for (int v = 0; v < voices_ && v < 8; ++v) {
            // Spreads the voices evenly around the pitch: three voices with detune 24 sit at -12,
            // 0 and +12 cents. A single voice is handled apart because the division would be 0 /
            // 0.
            const double spread = voices_ == 1 ? 0.0 : (v / (voices_ - 1.0) - 0.5) * p.detune;
            ratio_[v] = std::pow(2.0, spread / 1200.0);
        }
    }

    // The next sample of all voices together at frequency `hz`, `t` seconds into the note.
    double next(const Patch& p, double hz, double t) {
        double s = 0.0;
        for (int v = 0; v < voices_ && v < 8; ++v) {
            const double f = hz * ratio_[v];
            const double dt = f / kSampleRate;
            if (p.wave == Wave::Fm) {
                const double index =
                    p.fm_index * std::exp(-t / std::max(p.fm_decay, 1e-3)) + p.fm_floor;
                s += std::sin(kTwoPi * phase_[v] + index * std::sin(kTwoPi * mod_phase_[v]));
                mod_phase_[v] = std::fmod(mod_phase_[v] + dt * p.fm_ratio, 1.0);
            } else {
                s += oscillator(p.wave, phase_[v], dt);
            }
            phase_[v] += dt;
            // Keeps the phase in the 0 to 1 range that oscillator and poly_blep rely on.
            // Accumulating it, rather than computing it from `t`, keeps the wave continuous while
            // vibrato or glide changes `hz`.
            phase_[v] -= std::floor(phase_[v]);
        }
        // Detuned voices add up roughly by power, not amplitude, so four voices are divided by 2,
        // not by 4.
        return s / std::sqrt(static_cast<double>(voices_));
    }

  private:
    int voices_;
    std::array<double, 8> phase_{};
    std::array<double, 8> mod_phase_{};
    std::array<double, 8> ratio_{};
};

// Freeverb-style reverb: parallel damped combs into series all-passes.
std::vector<float> reverb(const std::vector<float>& in, double room, double damping) {
    static constexpr std::array<int, 8> kCombs = {558, 594, 638, 678, 711, 745, 778, 808};
    static constexpr std::array<int, 4> kAllpasses = {278, 220, 170, 112};
    std::vector<float> out(in.size(), 0.0f);
    for (int length : kCombs) {
        std::vector<double> buf(length, 0.0);
        double store = 0.0;
        size_t pos = 0;
        for (size_t i = 0; i < in.size(); ++i) {
            const double y = buf[pos];
            // A low-pass inside the loop: more damping keeps more of the old value, so highs die
            // away sooner than lows.
            store = y * (1.0 - damping) + store * damping;
            // `room` must stay below 1 for the tail to die out. At 0.82, ten trips leave about 14%
            // of a low tone.
            buf[pos] = in[i] + store * room;
            out[i] += static_cast<float>(y);
            pos = (pos + 1) % length;
        }
    }
    for (int length : kAllpasses) {
        std::vector<double> buf(length, 0.0);
        size_t pos = 0;
        for (float& v : out) {
            const double b = buf[pos];
            // Store before overwriting `v`, since both lines need the incoming sample.
            buf[pos] = v + b * 0.5;
            v = static_cast<float>(b - v);
            pos = (pos + 1) % length;
        }
    }
    for (float& v : out) {
        v *= 0.12f;
    }
    return out;
}

void low_pass(std::vector<float>& out, double cutoff) {
    Svf tone;
    tone.set(cutoff, 0.1);
    for (float& v : out) {
        v = static_cast<float>(tone.process(v));
    }
}

// Removes any DC and sub-bass rumble below what small speakers play anyway.
void remove_rumble(std::vector<float>& out) {
    Svf rumble;
    rumble.set(28.0, 0.0);
    for (float& v : out) {
        // The low-pass lets DC through in full, so subtracting its output removes DC and leaves
        // the higher tones.
        v = static_cast<float>(v - rumble.process(v));
    }
}

// Plain RMS overrates bass-heavy songs, since ears hear little of the lowest octaves; RMS
// above 120 Hz underrates them on small speakers with some bass. The geometric mean of both
// keeps songs even by ear and by meter.
double loudness_of(const std::vector<float>& out) {
    double sum = 0.0, weighted_sum = 0.0;
    Svf weighting;
    weighting.set(120.0, 0.0);
    for (float v : out) {
        sum += static_cast<double>(v) * v;
        weighting.process(v);
        weighted_sum += weighting.high * weighting.high;
    }
    const double count = static_cast<double>(std::max<size_t>(out.size(), 1));
    // A plain RMS of 0.2 with a weighted one of 0.05 gives 0.1.
    return std::sqrt(std::sqrt(sum / count) * std::sqrt(weighted_sum / count));
}

// Matches loudness across songs, then catches the peaks with a smooth soft-knee limiter.
void match_loudness_and_limit(std::vector<float>& out, double target_rms) {
    // Silence has no loudness to scale by, so it keeps a gain of 1.
    const double loudness = loudness_of(out);
    const double gain = loudness > 0.0 ? target_rms / loudness : 1.0;
    constexpr double kKnee = 0.55;
    constexpr double kCeiling = 0.86;  // about -1.3 dBFS
    for (float& v : out) {
        const double x = v * gain;
        const double a = std::abs(x);
        double y = a;
        if (a > kKnee) {
            // The curve leaves the knee with slope 1, so there is no kink, and never passes
            // kCeiling: 1.0 becomes about 0.83.
            y = kKnee + (kCeiling - kKnee) * std::tanh((a - kKnee) / (kCeiling - kKnee));
        }
        v = static_cast<float>(std::copysign(y, x));
    }
}

void fade_out(std::vector<float>& out, double seconds) {
    const size_t n = out.size();
    const size_t fade = std::min(n, static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < fade; ++i) {
        // Counts back from the last sample, which becomes 0. Squaring puts the middle of the fade
        // at a quarter of the level.
        const double g = static_cast<double>(i) / fade;
        out[n - 1 - i] = static_cast<float>(out[n - 1 - i] * g * g);
    }
}

}  // namespace

// Note 69 is 440 Hz and 12 steps double it, so 81 is 880 Hz. Fractions are welcome: vibrato and
// glide rely on them.
double midi_to_hz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// The members are set in the order the class declares them. dry_ must stay declared before the
// other buses, which take their size from it.
Mix::Mix(double seconds, double bpm, uint64_t seed)
    : bpm_(bpm),
      rng_(seed),
      dry_(static_cast<size_t>(seconds * kSampleRate), 0.0f),
      ducked_(dry_.size(), 0.0f),
      reverb_send_(dry_.size(), 0.0f),
      echo_send_(dry_.size(), 0.0f) {}

// Samples past the end are dropped, so a tail may run over the end of the song. The sends take the
// signal before ducking, so echo and reverb of a ducked note aren't pumped.
void Mix::add(size_t i, double v, double reverb, double echo, bool ducked) {
    if (i >= dry_.size()) {
        return;
    }
    (ducked ? ducked_ : dry_)[i] += static_cast<float>(v);
    reverb_send_[i] += static_cast<float>(v * reverb);
    echo_send_[i] += static_cast<float>(v * echo);
}

void Mix::note(const Patch& p, double start, double length, double midi, double velocity) {
    const size_t first = static_cast<size_t>(std::max(0.0, start) * kSampleRate);
    const size_t count = static_cast<size_t>((length + std::max(p.release, 0.005)) * kSampleRate);
    Unison unison(p);
    const bool steady_pitch = p.vibrato_depth <= 0.0 && p.glide == 0.0;
    const double steady_hz = midi_to_hz(midi);
    double sub_phase = 0.0;
    Svf filter;
    const bool filtered = p.cutoff > 0.0;
    const double gain = p.gain * velocity;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double env = envelope(p, t, length);
        const double hz = steady_pitch ? steady_hz : midi_to_hz(pitch_at(p, midi, t));
        double s = unison.next(p, hz, t);
        if (p.sub_octave > 0.0) {
            s += p.sub_octave * std::sin(kTwoPi * sub_phase);
            sub_phase = std::fmod(sub_phase + hz * 0.5 / kSampleRate, 1.0);
        }
        if (filtered) {
            // Computing coefficients costs a tangent, so the cutoff moves only on every eighth
            // sample. Sample 0 is among them, which sets the filter before its first use.
            if (i % 8 == 0) {
                filter.set(cutoff_at(p, start + t, t, hz), p.resonance);
            }
            s = filter.process(s);
        }
        if (p.drive > 0.0) {
            // Dividing by tanh(1 + drive) maps an input of 1 back to 1, so more drive adds colour
            // without raising full level.
            s = std::tanh(s * (1.0 + p.drive)) / std::tanh(1.0 + p.drive);
        }
        // The envelope comes after the drive, so the saturation doesn't thin out as the note
        // fades.
        add(first + i, s * env * gain, p.reverb, p.echo, p.ducked);
    }
}

// The kick pumps everything routed through the ducked bus.
void Mix::join_ducked_bus(double duck_depth) {
    const size_t n = dry_.size();
    if (duck_depth <= 0.0) {
        for (size_t i = 0; i < n; ++i) {
            dry_[i] += ducked_[i];
        }
        return;
    }
    std::vector<float> gain(n, 1.0f);
    for (double k : kick_times_) {
        const size_t start = static_cast<size_t>(k * kSampleRate);
        const size_t len = static_cast<size_t>(0.3 * kSampleRate);
        for (size_t i = 0; i < len && start + i < n; ++i) {
            const double u = static_cast<double>(i) / kSampleRate;
            const double attack = std::min(1.0, u / 0.004);
            const double g = 1.0 - duck_depth * attack * std::exp(-u / 0.09);
            // Where kicks overlap, the deeper dip wins instead of both multiplying. With depth 0.6
            // the gain falls to about 0.43 after 4 ms, then recovers.
            gain[start + i] = std::min(gain[start + i], static_cast<float>(g));
        }
    }
    for (size_t i = 0; i < n; ++i) {
        dry_[i] += ducked_[i] * gain[i];
    }
}

// Echo: feedback delay, darkened a little on every repeat; its output feeds the reverb.
void Mix::run_echo(double beats, double feedback) {
    const size_t echo_len = static_cast<size_t>(beats * 60.0 / bpm_ * kSampleRate);
    // Zero beats turn the echo off; going on would also take a remainder by zero below.
    if (echo_len == 0) {
        return;
    }
    std::vector<double> line(echo_len, 0.0);
    double lp = 0.0;
    size_t pos = 0;
    for (size_t i = 0; i < dry_.size(); ++i) {
        const double out = line[pos];
        lp += 0.5 * (out - lp);
        // The filtered value goes back in, so each repeat is duller and, with feedback below 1,
        // quieter. At 112 bpm, 0.75 beats put the repeats 0.4 s apart.
        line[pos] = echo_send_[i] + lp * feedback;
        dry_[i] += static_cast<float>(out * 0.6);
        reverb_send_[i] += static_cast<float>(out * 0.3);
        pos = (pos + 1) % echo_len;
    }
}

// Vinyl crackle and tape hiss.
void Mix::add_record_noise(std::vector<float>& out, double crackle, double hiss) {
    Svf hiss_tone;
    hiss_tone.set(3000.0, 0.0);
    double pop = 0.0;
    for (float& v : out) {
        // About seven pops a second on average; each shrinks to 5% within five samples.
        if (rng_.chance(7.0 / kSampleRate)) {
            pop = rng_.range(0.3, 1.0) * (rng_.chance(0.5) ? 1.0 : -1.0);
        }
        v += static_cast<float>(crackle * pop + hiss * hiss_tone.process(rng_.noise()));
        pop *= 0.55;
    }
}

std::vector<float> Mix::master(const MasterSettings& m) {
    join_ducked_bus(m.duck_depth);
    // Must run before the reverb, because it adds its repeats to reverb_send_.
    run_echo(m.echo_beats, m.echo_feedback);
    const std::vector<float> wet = reverb(reverb_send_, m.room_size, m.damping);
    std::vector<float> out(dry_.size());
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(dry_[i] + wet[i] * m.reverb_wet * 4.0);
    }
    if (m.lowpass > 0.0) {
        low_pass(out, m.lowpass);
    }
    // Noise comes after the tone control, which would dull it, but before loudness matching, which
    // scales it with the music.
    if (m.crackle > 0.0 || m.hiss > 0.0) {
        add_record_noise(out, m.crackle, m.hiss);
    }
    remove_rumble(out);
    match_loudness_and_limit(out, m.target_rms);
    // Fading after the loudness match keeps the quiet ending out of the measurement.
    fade_out(out, m.fade_out);
    fade_edges(out, 0.01);
    return out;
}

}  // namespace kelvara::assetgen
