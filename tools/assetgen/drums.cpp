// The drum kit and the noise swells: each hit is synthesised into the mix on its own.

#include <algorithm>
#include <cmath>

#include "svf.hpp"
#include "synth.hpp"

namespace kelvara::assetgen {

// Also records the start time in kick_times_, one entry per kick in the order of the calls.
void Mix::kick(double t, double velocity, double tone) {
    kick_times_.push_back(t);
    const size_t first = static_cast<size_t>(t * kSampleRate);
    const size_t count = static_cast<size_t>(0.4 * kSampleRate);
    double phase = 0.0;
    Svf click;
    click.set(2500.0, 0.0);
    for (size_t i = 0; i < count; ++i) {
        const double u = static_cast<double>(i) / kSampleRate;
        // A sine that drops from a thump to a low boom.
        const double f = 42.0 * tone + 120.0 * std::exp(-u / 0.03);
        // The pitch changes from sample to sample, so phase is accumulated; computing the sine
        // from f * u would bend the pitch wrongly. At tone 1 it starts at 162 Hz and has fallen to
        // about 86 Hz after 30 ms.
        phase += f / kSampleRate;
        double s = std::sin(kTwoPi * phase) * std::exp(-u / (0.16 + 0.08 * tone));
        s += 0.35 * click.process(rng_.noise()) * std::exp(-u / 0.004);
        // Fades the last 200 samples down to 1/200, so the cut at the end does not click. Since i
        // stays below count, the unsigned difference cannot wrap.
        const double fade = std::min(1.0, (count - i) / 200.0);
        // Velocity is applied after tanh, so a softer kick is quieter but keeps the same
        // saturation.
        add(first + i, std::tanh(1.6 * s) * 0.9 * velocity * fade, 0.0, 0.0, false);
    }
}

// Mixes a falling sine for the drum skin with filtered noise for the rattle. The tone moves only
// the noise filter, while the skin drops from 245 towards 185 Hz regardless.
void Mix::snare(double t, double velocity, double tone, double reverb) {
    const size_t first = static_cast<size_t>(t * kSampleRate);
    const size_t count = static_cast<size_t>(0.3 * kSampleRate);
    Svf body;
    body.set(2400.0 * tone, 0.3);
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double u = static_cast<double>(i) / kSampleRate;
        phase += (185.0 + 60.0 * std::exp(-u / 0.01)) / kSampleRate;
        const double drum = 0.55 * std::sin(kTwoPi * phase) * std::exp(-u / 0.05);
        // The return value is not needed: this call updates the band and high outputs read on the
        // next line.
        body.process(rng_.noise());
        const double rattle = (0.7 * body.band + 0.35 * body.high) * std::exp(-u / 0.09);
        const double fade = std::min(1.0, (count - i) / 200.0);
        add(first + i, (drum + rattle) * 0.7 * velocity * fade, reverb, 0.0, false);
    }
}

void Mix::hat(double t, double velocity, bool open) {
    const size_t first = static_cast<size_t>(t * kSampleRate);
    const double decay = open ? 0.16 : 0.03;
    // Six decay times bring the envelope down to about 0.25 percent before the end, which makes
    // 0.96 seconds for an open hat and 0.18 for a closed one.
    const size_t count = static_cast<size_t>(decay * 6.0 * kSampleRate);
    Svf filter;
    filter.set(7500.0, 0.2);
    for (size_t i = 0; i < count; ++i) {
        const double u = static_cast<double>(i) / kSampleRate;
        filter.process(rng_.noise());
        const double fade = std::min(1.0, (count - i) / 100.0);
        add(first + i, filter.high * std::exp(-u / decay) * 0.3 * velocity * fade, 0.1, 0.0, false);
    }
}

void Mix::clap(double t, double velocity) {
    const size_t first = static_cast<size_t>(t * kSampleRate);
    const size_t count = static_cast<size_t>(0.35 * kSampleRate);
    Svf filter;
    filter.set(1300.0, 0.45);
    for (size_t i = 0; i < count; ++i) {
        const double u = static_cast<double>(i) / kSampleRate;
        // Three quick smacks, then the room.
        double env = std::exp(-u / 0.09) * 0.6;
        // The smacks start at 0, 11 and 22 ms. One that has not begun has a negative d, which
        // would make the exponential grow above 1, so it is skipped.
        for (int k = 0; k < 3; ++k) {
            const double d = u - k * 0.011;
            if (d >= 0) {
                env += std::exp(-d / 0.006);
            }
        }
        filter.process(rng_.noise());
        const double fade = std::min(1.0, (count - i) / 200.0);
        add(first + i, filter.band * env * 0.9 * velocity * fade, 0.35, 0.0, false);
    }
}

void Mix::rim(double t, double velocity) {
    const size_t first = static_cast<size_t>(t * kSampleRate);
    const size_t count = static_cast<size_t>(0.08 * kSampleRate);
    for (size_t i = 0; i < count; ++i) {
        const double u = static_cast<double>(i) / kSampleRate;
        // The two tones keep a fixed pitch, so the sine can be taken straight from the time
        // without a running phase. The noise fades within a few milliseconds and marks only the
        // attack.
        const double s = 0.6 * std::sin(kTwoPi * 820.0 * u) + 0.4 * std::sin(kTwoPi * 1680.0 * u) +
                         0.3 * rng_.noise() * std::exp(-u / 0.003);
        const double fade = std::min(1.0, (count - i) / 60.0);
        add(first + i, s * std::exp(-u / 0.015) * 0.5 * velocity * fade, 0.25, 0.0, false);
    }
}

void Mix::shaker(double t, double velocity) {
    const size_t first = static_cast<size_t>(t * kSampleRate);
    const size_t count = static_cast<size_t>(0.12 * kSampleRate);
    Svf filter;
    filter.set(5500.0, 0.1);
    for (size_t i = 0; i < count; ++i) {
        const double u = static_cast<double>(i) / kSampleRate;
        filter.process(rng_.noise());
        // A linear rise over 12 ms softens the attack; the product peaks at its end, at about
        // 0.67.
        const double env = std::min(1.0, u / 0.012) * std::exp(-u / 0.03);
        const double fade = std::min(1.0, (count - i) / 60.0);
        add(first + i, filter.high * env * 0.25 * velocity * fade, 0.15, 0.0, false);
    }
}

void Mix::crash(double t, double velocity) {
    const size_t first = static_cast<size_t>(t * kSampleRate);
    // The length is four decay times, where the envelope is still near 2 percent, so the closing
    // fade is longer than in the other hits.
    const size_t count = static_cast<size_t>(1.8 * kSampleRate);
    Svf filter;
    filter.set(5000.0, 0.3);
    for (size_t i = 0; i < count; ++i) {
        const double u = static_cast<double>(i) / kSampleRate;
        filter.process(rng_.noise());
        const double fade = std::min(1.0, (count - i) / 400.0);
        const double s = (filter.high + 0.3 * filter.band) * std::exp(-u / 0.45);
        add(first + i, s * 0.22 * velocity * fade, 0.3, 0.0, false);
    }
}

void Mix::swell(double t, double length, double velocity, double low_hz, double high_hz) {
    const size_t first = static_cast<size_t>(t * kSampleRate);
    const size_t count = static_cast<size_t>(length * kSampleRate);
    Svf filter;
    for (size_t i = 0; i < count; ++i) {
        const double x = static_cast<double>(i) / count;
        // The squared sine is zero at the start and falls back towards zero at the end, so this
        // sound needs no separate fade.
        const double shape = std::sin(kPi * x) * std::sin(kPi * x);
        // Retunes the filter every 16 samples to save work; i = 0 qualifies, so it is set before
        // its first use. The cutoff follows the loudness: between 300 and 4000 Hz, a quarter of
        // the way in gives a shape of 0.5 and 2150 Hz.
        if (i % 16 == 0) {
            filter.set(low_hz + (high_hz - low_hz) * shape, 0.2);
        }
        const double s = filter.process(rng_.noise());
        add(first + i, s * shape * 0.5 * velocity, 0.5, 0.0, false);
    }
}

}  // namespace kelvara::assetgen
