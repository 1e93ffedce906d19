#pragma once

// The instruments the songs play, as presets that a song may change a few settings of.

#include <optional>

#include "synth.hpp"

namespace kelvara::assetgen {

// Settings to change in a preset; those left empty keep the preset's value.
struct PatchChanges {
    std::optional<Wave> wave{};
    std::optional<int> voices{};
    std::optional<double> detune{};
    std::optional<double> attack{};
    std::optional<double> decay{};
    std::optional<double> sustain{};
    std::optional<double> release{};
    std::optional<double> cutoff{};
    std::optional<double> cutoff_env{};
    std::optional<double> env_decay{};
    std::optional<double> resonance{};
    std::optional<double> key_track{};
    std::optional<double> fm_ratio{};
    std::optional<double> fm_index{};
    std::optional<double> fm_decay{};
    std::optional<double> fm_floor{};
    std::optional<double> vibrato_rate{};
    std::optional<double> vibrato_depth{};
    std::optional<double> vibrato_delay{};
    std::optional<double> glide{};
    std::optional<double> glide_time{};
    std::optional<double> wobble_rate{};
    std::optional<double> wobble_octaves{};
    std::optional<double> sub_octave{};
    std::optional<double> drive{};
    std::optional<double> gain{};
    std::optional<double> reverb{};
    std::optional<double> echo{};
    std::optional<bool> ducked{};
};

// The preset with the given settings changed.
Patch with(Patch preset, const PatchChanges& changes);

namespace patch {

Patch bell();
Patch electric_piano();
Patch marimba();
Patch pluck(double cutoff);
Patch pad(Wave wave, double cutoff, double attack);
// A melody voice; a cutoff of 0 leaves it unfiltered.
Patch lead(Wave wave, double cutoff);
Patch sub_bass();
Patch synth_bass(double cutoff);

}  // namespace patch

}  // namespace kelvara::assetgen
