/*
 * Builds instrument presets as plain Patch values and lets a caller derive variants from them.
 * Each function in the patch namespace returns a fresh Patch, some shaped by arguments such as the
 * cutoff, and with() then lays a sparse set of changes over such a value. Nothing is shared or
 * cached, so calls may come in any order and altering one result never affects another.
 */
#include "patches.hpp"

namespace kelvara::assetgen {

namespace {

// Tests whether a value is present, not whether it is non-zero, so an explicit 0 or false still
// overrides the preset. T is deduced from both arguments, so a setting and its optional must have
// exactly the same type or the call won't compile.
template <typename T>
void change(T& setting, const std::optional<T>& value) {
    if (value) {
        setting = *value;
    }
}

}  // namespace

// Works on its own copy, so the caller's preset stays as it was: with(bell(), {.gain = 0.2}) turns
// gain 0.3 into 0.2 and keeps reverb at 0.45. A field added to PatchChanges needs a line here too,
// or setting it would silently do nothing.
Patch with(Patch preset, const PatchChanges& changes) {
    change(preset.wave, changes.wave);
    change(preset.voices, changes.voices);
    change(preset.detune, changes.detune);
    change(preset.attack, changes.attack);
    change(preset.decay, changes.decay);
    change(preset.sustain, changes.sustain);
    change(preset.release, changes.release);
    change(preset.cutoff, changes.cutoff);
    change(preset.cutoff_env, changes.cutoff_env);
    change(preset.env_decay, changes.env_decay);
    change(preset.resonance, changes.resonance);
    change(preset.key_track, changes.key_track);
    change(preset.fm_ratio, changes.fm_ratio);
    change(preset.fm_index, changes.fm_index);
    change(preset.fm_decay, changes.fm_decay);
    change(preset.fm_floor, changes.fm_floor);
    change(preset.vibrato_rate, changes.vibrato_rate);
    change(preset.vibrato_depth, changes.vibrato_depth);
    change(preset.vibrato_delay, changes.vibrato_delay);
    change(preset.glide, changes.glide);
    change(preset.glide_time, changes.glide_time);
    change(preset.wobble_rate, changes.wobble_rate);
    change(preset.wobble_octaves, changes.wobble_octaves);
    change(preset.sub_octave, changes.sub_octave);
    change(preset.drive, changes.drive);
    change(preset.gain, changes.gain);
    change(preset.reverb, changes.reverb);
    change(preset.echo, changes.echo);
    change(preset.ducked, changes.ducked);
    return preset;
}

namespace patch {

Patch bell() {
    // Settings not named here keep the defaults of Patch. Designated initializers must follow the
    // order in which Patch declares its members, in this and the other presets.
    return {.wave = Wave::Fm,
            .attack = 0.002,
            .decay = 0.5,
            .sustain = 0.0,
            .release = 0.3,
            .fm_ratio = 3.5,
            .fm_index = 2.2,
            .fm_decay = 0.2,
            .gain = 0.3,
            .reverb = 0.45};
}

Patch electric_piano() {
    return {.wave = Wave::Fm,
            .attack = 0.004,
            .decay = 1.0,
            .sustain = 0.3,
            .release = 0.25,
            .fm_ratio = 1.0,
            .fm_index = 1.6,
            .fm_decay = 0.35,
            .fm_floor = 0.25,
            .vibrato_rate = 4.5,
            .vibrato_depth = 0.04,
            .vibrato_delay = 0.0,
            .gain = 0.32,
            .reverb = 0.3};
}

Patch marimba() {
    return {.wave = Wave::Fm,
            .attack = 0.002,
            .decay = 0.22,
            .sustain = 0.0,
            .release = 0.08,
            .fm_ratio = 4.0,
            .fm_index = 1.4,
            .fm_decay = 0.04,
            .gain = 0.4,
            .reverb = 0.25};
}

Patch pluck(double cutoff) {
    return {.wave = Wave::Saw,
            .voices = 2,
            .detune = 10,
            .attack = 0.002,
            .decay = 0.25,
            .sustain = 0.0,
            .release = 0.1,
            .cutoff = cutoff,
            .cutoff_env = 3000,
            .env_decay = 0.07,
            .gain = 0.22,
            .reverb = 0.3};
}

Patch pad(Wave wave, double cutoff, double attack) {
    return {.wave = wave,
            .voices = 3,
            .detune = 16,
            .attack = attack,
            .decay = 1.5,
            .sustain = 0.85,
            .release = 1.0,
            .cutoff = cutoff,
            .gain = 0.13,
            .reverb = 0.6};
}

Patch lead(Wave wave, double cutoff) {
    // The envelope amount hangs on the cutoff: 2000 gives a cutoff_env of 1500, while 0 or less
    // gives 0. It is worked out only here, so adding a cutoff later through with() leaves
    // cutoff_env at 0 unless that is changed as well.
    return {.wave = wave,
            .attack = 0.012,
            .decay = 0.4,
            .sustain = 0.7,
            .release = 0.15,
            .cutoff = cutoff,
            .cutoff_env = cutoff > 0 ? 1500.0 : 0.0,
            .env_decay = 0.15,
            .vibrato_rate = 5.2,
            .vibrato_depth = 0.18,
            .gain = 0.22,
            .reverb = 0.3,
            .echo = 0.2};
}

Patch sub_bass() {
    return {.wave = Wave::Sine,
            .attack = 0.01,
            .decay = 0.6,
            .sustain = 0.8,
            .release = 0.08,
            .drive = 0.4,
            .gain = 0.5};
}

Patch synth_bass(double cutoff) {
    // Unlike in lead(), cutoff_env stays at 1200 whatever cutoff is passed, even 0.
    return {.wave = Wave::Saw,
            .attack = 0.003,
            .decay = 0.3,
            .sustain = 0.6,
            .release = 0.05,
            .cutoff = cutoff,
            .cutoff_env = 1200,
            .env_decay = 0.08,
            .resonance = 0.3,
            .sub_octave = 0.0,
            .gain = 0.4};
}

}  // namespace patch

}  // namespace kelvara::assetgen
