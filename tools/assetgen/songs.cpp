// The eight songs as plans for the arranger: the seven playlist songs and the menu song.

#include <array>

#include "arranger.hpp"
#include "patches.hpp"
#include "song_plan.hpp"
#include "wav.hpp"
#include "writers.hpp"

namespace kelvara::assetgen {

namespace {

// Cool, flowing D minor with chiming bells over rolling surf.
const SongPlan kWinterWaves{
    .seed = 0x5A7E0,
    .bpm = 96,
    .root = 62,
    .scale = kMinor,
    .verse = {{0, 4}, {5, 4}, {2, 4}, {6, 3}},
    .chorus = {{3, 4}, {0, 4}, {5, 4}, {6, 4}},
    .form = {{Role::Intro, 2},
             {Role::A, 4},
             {Role::B, 4},
             {Role::A, 4},
             {Role::B, 4},
             {Role::Outro, 2}},
    .lead = with(patch::lead(Wave::Triangle, 0), {.gain = 0.34}),
    .pad = patch::pad(Wave::Saw, 1100, 0.6),
    .bass = patch::sub_bass(),
    .keys = patch::bell(),
    .bass_style = BassStyle::Roots,
    .keys_style = KeysStyle::Arp8,
    .drum_style = DrumStyle::Pop,
    .lead_centre = 4,
    .pad_low = 50,
    .keys_low = 62,
    .bass_low = 36,
    .drum_level = 0.7,
    .waves = true,
    .master = {.reverb_wet = 0.4},
};

// Floating F Lydian: long pads, soft plucks and a distant, echoing lead.
const SongPlan kIsleOfAtmospheres{
    .seed = 0x15EA7,
    .bpm = 84,
    .root = 65,
    .scale = kLydian,
    .verse = {{0, 4}, {1, 3}, {6, 4}, {2, 4}},
    .chorus = {{5, 4}, {1, 3}, {0, 4}, {4, 4}},
    .form = {{Role::Intro, 2}, {Role::A, 4}, {Role::B, 4}, {Role::A, 4}, {Role::Outro, 4}},
    .lead = with(patch::bell(), {.decay = 1.2,
                                 .sustain = 0.2,
                                 .fm_ratio = 2.0,
                                 .fm_index = 1.2,
                                 .gain = 0.4,
                                 .echo = 0.45}),
    .pad = with(patch::pad(Wave::Triangle, 0, 1.2), {.gain = 0.2}),
    .bass = with(patch::sub_bass(), {.drive = 0.0}),
    .keys = with(patch::marimba(), {.gain = 0.28, .reverb = 0.5}),
    .bass_style = BassStyle::Roots,
    .keys_style = KeysStyle::Broken,
    .drum_style = DrumStyle::Ambient,
    .lead_centre = 5,
    .pad_low = 53,
    .keys_low = 60,
    .bass_low = 36,
    .bass_level = 1.3,
    .drum_level = 0.8,
    .rest_chance = 0.2,
    .master = {.reverb_wet = 0.55, .room_size = 0.86, .echo_beats = 1.5, .echo_feedback = 0.45},
};

// C Phrygian, half-time drums and a bass that growls on a tempo-locked filter.
const SongPlan kWobbleDoom{
    .seed = 0xD00D,
    .bpm = 140,
    .root = 60,
    .scale = kPhrygian,
    .verse = {{0, 3}, {5, 3}, {1, 3}, {0, 3}},
    .chorus = {{3, 3}, {5, 3}, {1, 3}, {6, 3}},
    .form = {{Role::Intro, 4},
             {Role::A, 8},
             {Role::Break, 4},
             {Role::B, 8},
             {Role::A, 4},
             {Role::Outro, 2}},
    .lead =
        with(patch::lead(Wave::Square, 1400), {.glide = -1.0, .glide_time = 0.03, .gain = 0.16}),
    .pad = with(patch::pad(Wave::Saw, 600, 0.8), {.detune = 24}),
    .bass = {.wave = Wave::Saw,
             .voices = 2,
             .detune = 14,
             .attack = 0.005,
             .decay = 1.0,
             .sustain = 1.0,
             .release = 0.05,
             .cutoff = 110,
             .resonance = 0.65,
             .wobble_octaves = 4.5,
             .sub_octave = 0.0,
             .drive = 1.5,
             .gain = 0.32},
    .keys = with(patch::pluck(300), {.gain = 0.14}),
    .bass_style = BassStyle::Wobble,
    .keys_style = KeysStyle::Arp8,
    .drum_style = DrumStyle::HalfTime,
    .lead_centre = 2,
    .pad_low = 48,
    .keys_low = 60,
    .bass_low = 31,
    .lead_level = 1.2,
    .pad_level = 1.4,
    .keys_level = 0.9,
    .drum_level = 1.0,
    .rest_chance = 0.25,
    .master = {.reverb_wet = 0.3},
};

// Driving E minor synthwave: sixteenth arpeggios, gated snare, soaring saw lead.
const SongPlan kMillenia{
    .seed = 0x2000,
    .bpm = 112,
    .root = 64,
    .scale = kMinor,
    .verse = {{0, 3}, {5, 4}, {2, 3}, {6, 3}},
    .chorus = {{3, 4}, {5, 4}, {0, 3}, {6, 3}},
    .form = {{Role::Intro, 2},
             {Role::A, 4},
             {Role::B, 4},
             {Role::Break, 2},
             {Role::A, 4},
             {Role::B, 4},
             {Role::Outro, 4}},
    .lead = with(patch::lead(Wave::Saw, 1800), {.voices = 2, .detune = 12, .gain = 0.2}),
    .pad = patch::pad(Wave::Saw, 1500, 0.4),
    .bass = patch::synth_bass(260),
    .keys = patch::pluck(500),
    .bass_style = BassStyle::Pulse8,
    .keys_style = KeysStyle::Arp16,
    .drum_style = DrumStyle::Synthwave,
    .lead_centre = 4,
    .pad_low = 52,
    .keys_low = 59,
    .bass_low = 40,
    .keys_level = 0.8,
    .master = {.reverb_wet = 0.35, .echo_beats = 0.75},
};

// E-flat lo-fi jazz: ninth chords on a warm electric piano, walking bass, swung brushes,
// dusty vinyl.
const SongPlan kLateNightSezsh{
    .seed = 0x1A7E,
    .bpm = 80,
    .swing = 0.28,
    .root = 63,
    .scale = kMajor,
    .verse = {{1, 5}, {4, 5}, {0, 5}, {5, 5}},
    .chorus = {{3, 5}, {2, 4}, {1, 5}, {4, 4}},
    .form = {{Role::Intro, 2}, {Role::A, 4}, {Role::B, 4}, {Role::A, 4}, {Role::Outro, 2}},
    .lead = with(patch::electric_piano(), {.fm_ratio = 3.0, .fm_index = 0.8, .gain = 0.38}),
    .pad = with(patch::pad(Wave::Triangle, 900, 0.8), {.gain = 0.08}),
    .bass = with(patch::synth_bass(220), {.wave = Wave::Triangle,
                                          .cutoff_env = 300,
                                          .resonance = 0.0,
                                          .sub_octave = 0.6,
                                          .gain = 0.5}),
    .keys = patch::electric_piano(),
    .bass_style = BassStyle::Walking,
    .keys_style = KeysStyle::LofiComp,
    .drum_style = DrumStyle::LofiSwing,
    .lead_centre = 6,
    .pad_low = 48,
    .keys_low = 55,
    .bass_low = 36,
    .drum_level = 0.75,
    .rest_chance = 0.3,
    .master = {.reverb_wet = 0.3, .lowpass = 4200, .crackle = 0.05, .hiss = 0.006},
};

// Upbeat A minor dance: four on the floor, pumping chords, octave bass, square lead.
const SongPlan kDancesWithSynths{
    .seed = 0xDA7CE,
    .bpm = 126,
    .root = 69,
    .scale = kMinor,
    .verse = {{0, 3}, {5, 4}, {2, 3}, {6, 3}},
    .chorus = {{5, 3}, {6, 3}, {0, 3}, {4, 3}},
    .form = {{Role::Intro, 4},
             {Role::A, 8},
             {Role::B, 8},
             {Role::Break, 2},
             {Role::B, 4},
             {Role::Outro, 2}},
    .lead = with(patch::lead(Wave::Square, 2600), {.gain = 0.15, .echo = 0.3}),
    .pad = with(patch::pad(Wave::Saw, 1800, 0.05), {.gain = 0.11, .ducked = true}),
    .bass = with(patch::synth_bass(380), {.gain = 0.3, .ducked = true}),
    .keys = with(patch::pluck(900), {.gain = 0.2, .ducked = true}),
    .bass_style = BassStyle::Octaves,
    .keys_style = KeysStyle::Stabs,
    .drum_style = DrumStyle::FourFloor,
    .lead_centre = 2,
    .pad_low = 55,
    .keys_low = 60,
    .bass_low = 33,
    .drum_level = 0.85,
    .rest_chance = 0.08,
    .master = {.reverb_wet = 0.25, .duck_depth = 0.6},
};

// Bright G major morning: marimba arpeggios, bouncy bass, claps, a whistling lead.
const SongPlan kMintyAwakening{
    .seed = 0x3171,
    .bpm = 118,
    .root = 67,
    .scale = kMajor,
    .verse = {{0, 3}, {4, 3}, {5, 4}, {3, 4}},
    .chorus = {{3, 4}, {0, 3}, {4, 3}, {5, 4}},
    .form = {{Role::Intro, 2}, {Role::A, 8}, {Role::B, 8}, {Role::A, 4}, {Role::Outro, 2}},
    .lead = with(patch::lead(Wave::Triangle, 0),
                 {.vibrato_rate = 6.0, .vibrato_depth = 0.25, .gain = 0.32}),
    .pad = with(patch::pad(Wave::Saw, 2200, 0.3), {.gain = 0.09}),
    .bass = with(patch::synth_bass(500), {.wave = Wave::Square, .sustain = 0.3, .gain = 0.3}),
    .keys = patch::marimba(),
    .bass_style = BassStyle::Syncopated,
    .keys_style = KeysStyle::Arp8,
    .drum_style = DrumStyle::Pop,
    .lead_centre = 3,
    .pad_low = 55,
    .keys_low = 67,
    .bass_low = 38,
    .master = {.reverb_wet = 0.3},
};

// The menu's calm lo-fi: A minor ninths, soft swung drums, a sparse vibraphone line.
const SongPlan kLoFiSi{
    .seed = 0x10F1,
    .bpm = 72,
    .swing = 0.25,
    .root = 69,
    .scale = kMinor,
    .verse = {{0, 5}, {3, 5}, {6, 4}, {2, 5}},
    .chorus = {{5, 5}, {4, 4}, {3, 5}, {0, 5}},
    .form = {{Role::Intro, 2}, {Role::A, 4}, {Role::B, 4}, {Role::A, 4}, {Role::Outro, 2}},
    .lead = with(patch::electric_piano(),
                 {.fm_ratio = 4.0, .fm_index = 0.6, .fm_floor = 0.1, .gain = 0.3}),
    .pad = with(patch::pad(Wave::Triangle, 800, 1.0), {.gain = 0.1}),
    .bass = with(patch::sub_bass(), {.drive = 0.2}),
    .keys = patch::electric_piano(),
    .bass_style = BassStyle::Roots,
    .keys_style = KeysStyle::LofiComp,
    .drum_style = DrumStyle::LofiSwing,
    .lead_centre = 2,
    .pad_low = 50,
    .keys_low = 55,
    .bass_low = 33,
    .drum_level = 0.6,
    .rest_chance = 0.35,
    .master = {.reverb_wet = 0.35, .lowpass = 3200, .crackle = 0.06, .hiss = 0.008},
};

// In the order of their files, music0 to music6.
const std::array<const SongPlan*, kPlaylistSongCount> kPlaylist = {
    &kWinterWaves,    &kIsleOfAtmospheres, &kWobbleDoom,    &kMillenia,
    &kLateNightSezsh, &kDancesWithSynths,  &kMintyAwakening};

}  // namespace

// `index` counts from zero, so 0 is kWinterWaves and 6 is kMintyAwakening. Nothing here compares
// it with `file`: the caller must pair the two, and an index of 3 writes kMillenia to whatever
// path comes with it. Moving an entry of kPlaylist changes what its index means in the same way. A
// new song needs a plan, a place in the table and a matching kPlaylistSongCount. Too many entries
// don't compile, while a count above the number of entries fills the end of the table with null
// pointers, which must not be dereferenced below.
void write_playlist_song(int index, const std::filesystem::path& file) {
    // The cast turns a negative index into a huge one, so -1 fails the bounds check of at() just
    // as kPlaylistSongCount itself does, and both end in std::out_of_range instead of a read
    // outside the table. The calls run from the inside out: at() finds the pointer, arrange gets
    // the plan behind it, and write_wav starts only when the arranged result exists. A bad index,
    // or an exception from arrange, therefore leaves before write_wav is entered. With index 2 the
    // plan is kWobbleDoom, at 140 bpm with seed 0xD00D.
    write_wav(file, arrange(*kPlaylist.at(static_cast<std::size_t>(index))));
}

// The menu song has its own entry point because its plan isn't in kPlaylist: no index reaches it,
// and reordering or resizing the playlist can't change what the menu gets. Its plan is a separate
// constant with its own seed, so it can be retuned without altering a playlist plan. Plans built
// from patch calls may be filled in during program start-up, so call both writers from main
// onwards, not from a static initialiser in another source file, where the plans might not be
// ready yet.
void write_menu_song(const std::filesystem::path& file) {
    // The plan is named directly, so there is no index to check and no lookup that can fail. As in
    // the playlist writer, arrange finishes before write_wav is entered. The plans are const and
    // neither writer keeps anything between calls, so within this code the songs can be written in
    // any order, or one of them alone, without one call changing the plan that the next one reads.
    write_wav(file, arrange(kLoFiSi));
}

}  // namespace kelvara::assetgen
