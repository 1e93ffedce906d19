#pragma once

// A song as data: tempo, key, chords, form, sounds and groove. The arranger turns a plan into
// notes; the plans themselves are in songs.cpp.

#include <array>
#include <cstdint>
#include <vector>

#include "synth.hpp"

namespace kelvara::assetgen {

using Scale = std::array<int, 7>;
inline constexpr Scale kMajor = {0, 2, 4, 5, 7, 9, 11};
inline constexpr Scale kMinor = {0, 2, 3, 5, 7, 8, 10};
inline constexpr Scale kLydian = {0, 2, 4, 6, 7, 9, 11};
inline constexpr Scale kPhrygian = {0, 1, 3, 5, 7, 8, 10};

// A chord built by stacking thirds inside the scale: size 3 is a triad, 4 a seventh
// chord, 5 adds the ninth.
struct Chord {
    int degree;
    int size;
};

enum class Role { Intro, A, B, Break, Outro };
struct Section {
    Role role;
    int bars;
};

enum class BassStyle { Roots, Pulse8, Octaves, Walking, Wobble, Syncopated };
enum class KeysStyle { Arp16, Arp8, Stabs, Broken, LofiComp };
enum class DrumStyle { Ambient, Pop, HalfTime, FourFloor, LofiSwing, Synthwave };

struct SongPlan {
    uint64_t seed = 0;
    double bpm = 120;
    double swing = 0.0;  // delay of every second sixteenth, in sixteenths
    int root = 60;       // the tonic in the lead's octave
    Scale scale = kMajor;
    std::vector<Chord> verse;  // one chord per bar, repeated
    std::vector<Chord> chorus;
    std::vector<Section> form;
    Patch lead;
    Patch pad;
    Patch bass;
    Patch keys;
    BassStyle bass_style = BassStyle::Roots;
    KeysStyle keys_style = KeysStyle::Arp8;
    DrumStyle drum_style = DrumStyle::Pop;
    int lead_centre = 2;  // scale degree the melody circles around
    int pad_low = 53;     // lowest note of the pad voicing window
    int keys_low = 60;
    int bass_low = 36;
    double lead_level = 1.0;
    double pad_level = 1.0;
    double bass_level = 1.0;
    double keys_level = 1.0;
    double drum_level = 1.0;
    double rest_chance = 0.12;
    bool waves = false;  // surf-like noise swells
    MasterSettings master;
};

inline int floor_div(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

inline int pitch_of(const SongPlan& s, int degree) {
    const int octave = floor_div(degree, 7);
    return s.root + 12 * octave + s.scale[degree - 7 * octave];
}

inline std::vector<int> chord_degrees(Chord c) {
    std::vector<int> out;
    for (int k = 0; k < c.size; ++k) {
        out.push_back(c.degree + 2 * k);
    }
    return out;
}

}  // namespace kelvara::assetgen
