// Short sound effects.

#include <array>
#include <cmath>
#include <vector>

#include "rng.hpp"
#include "synth.hpp"
#include "wav.hpp"
#include "writers.hpp"

namespace kelvara::assetgen {

void write_snow_pickup(const std::filesystem::path& file) {
    // A soft crunch of snow under a two-note chime that rises: "got it".
    const double seconds = 0.18;
    std::vector<float> out(static_cast<size_t>(seconds * kSampleRate), 0.0f);
    Rng rng(seed_of(0x5A0));
    double lp = 0.0;
    const std::array<double, 2> notes = {88.0, 95.0};  // E6 then B6
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Crunch: low-passed noise bursts in the first 40 ms.
        lp += 0.25 * (rng.noise() - lp);
        const double crunch = lp * std::exp(-t / 0.018) * (0.6 + 0.4 * std::sin(t * 900.0));
        double chime = 0.0;
        for (size_t k = 0; k < notes.size(); ++k) {
            const double start = 0.045 * k;
            if (t < start) {
                continue;
            }
            const double u = t - start;
            const double env = std::min(1.0, u / 0.004) * std::exp(-u / 0.05);
            const double f = midi_to_hz(notes[k]);
            chime += env * (std::sin(2.0 * kPi * f * u) + 0.25 * std::sin(4.0 * kPi * f * u));
        }
        out[i] = static_cast<float>(0.35 * crunch + 0.32 * chime);
    }
    fade_edges(out, 0.004);
    write_wav(file, out);
}

void write_powerup_active(const std::filesystem::path& file) {
    // Plays again every frame on up to eight channels, so it stays quiet (about -24 dBFS),
    // swells in gently and holds only pure partials: overlapping copies merge into a soft
    // shimmer instead of clipping or buzzing.
    const double seconds = 0.24;
    std::vector<float> out(static_cast<size_t>(seconds * kSampleRate), 0.0f);
    const std::array<double, 4> partials = {84.0, 88.0, 91.0, 96.0};  // C6 E6 G6 C7
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double x = t / seconds;
        const double env = std::sin(kPi * x) * std::sin(kPi * x);
        double s = 0.0;
        for (size_t k = 0; k < partials.size(); ++k) {
            const double f =
                midi_to_hz(partials[k]) * (1.0 + 0.003 * std::sin(2.0 * kPi * 7.0 * t));
            const double shimmer = 0.6 + 0.4 * std::sin(2.0 * kPi * (18.0 + 5.0 * k) * t + k);
            s += shimmer * std::sin(2.0 * kPi * f * t) / partials.size();
        }
        out[i] = static_cast<float>(0.075 * env * s);
    }
    fade_edges(out, 0.004);
    write_wav(file, out);
}

}  // namespace kelvara::assetgen
