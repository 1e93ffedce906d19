// The eight songs: the seven in-game tracks and the menu song.
//
// Every song is an arrangement plan (tempo, key, chords, sounds, groove, form) that one
// shared arranger turns into notes. Melodies are composed from a seeded generator as
// four-bar phrases (motif, answer, the motif again as a sequence, cadence) that return
// whenever their section does, which gives each song a tune one can recognise.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "assets.h"
#include "rng.h"
#include "synth.h"
#include "wav.h"

namespace kelvara::assetgen {

namespace {

using Scale = std::array<int, 7>;
// Semitone offsets of the seven degrees above the tonic. pitchOf indexes a table with a degree
// reduced to 0..6 and adds 12 per octave, so the entries must rise from 0 and stay below 12 for
// higher degrees to mean higher notes.
constexpr Scale kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr Scale kMinor = {0, 2, 3, 5, 7, 8, 10};
constexpr Scale kLydian = {0, 2, 4, 6, 7, 9, 11};
constexpr Scale kPhrygian = {0, 1, 3, 5, 7, 8, 10};

// A chord built by stacking thirds inside the scale: size 3 is a triad, 4 a seventh
// chord, 5 adds the ninth.
struct Chord {
    // Counted from zero, so 0 is the tonic chord. {5, 4} stacks degrees 5, 7, 9 and 11.
    int degree;
    int size;
};

// B plays the chorus chords and the others play the verse chords. Only A and B carry a composed
// melody and the full drum pattern. Outro is rendered as a single held chord, not bar by bar.
enum class Part { Intro, A, B, Break, Outro };
struct Section {
    Part part;
    int bars;
};

enum class BassStyle { Roots, Pulse8, Octaves, Walking, Wobble, Syncopated };
enum class KeysStyle { Arp16, Arp8, Stabs, Broken, LofiComp };
enum class DrumStyle { Ambient, Pop, HalfTime, FourFloor, LofiSwing, Synthwave };

// The complete input of render. Both chord lists must hold at least one chord, because they are
// indexed modulo their size and the outro takes verse.front().
struct SongPlan {
    // render splits this into three independent streams with seedOf, so the same plan and seed
    // repeat the same tune and the same performance.
    uint64_t seed = 0;
    double bpm = 120;
    double swing = 0.0;  // delay of every second sixteenth, in sixteenths
    int root = 60;       // the tonic in the lead's octave
    Scale scale = kMajor;
    std::vector<Chord> verse, chorus;  // one chord per bar, repeated
    std::vector<Section> form;
    Patch lead, pad, bass, keys;
    BassStyle bassStyle = BassStyle::Roots;
    KeysStyle keysStyle = KeysStyle::Arp8;
    DrumStyle drumStyle = DrumStyle::Pop;
    int leadCentre = 2;  // scale degree the melody circles around
    // The window is twelve semitones wide: 53 admits 53 to 64, and a ninth is then lifted above
    // it. keysLow and bassLow work the same way.
    int padLow = 53;     // lowest note of the pad voicing window
    int keysLow = 60;
    int bassLow = 36;
    double leadLevel = 1.0, padLevel = 1.0, bassLevel = 1.0, keysLevel = 1.0, drumLevel = 1.0;
    // Chance of dropping a lead note that does not start a bar. It is rolled on each playing, so a
    // returning phrase can leave out different notes.
    double restChance = 0.12;
    bool waves = false;  // surf-like noise swells
    MasterSettings master;
};

// Division that rounds down, where C++ rounds towards zero. With b = 7, -1 and -7 both give -1 and
// -8 gives -2, so degrees below the tonic fall into the right octave. b must be positive.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Accepts degrees outside 0..6. With a root of 60 and the minor scale, degree -1 becomes octave -1
// and index 6, so 60 - 12 + 10 = 58, the note just below the tonic.
int pitchOf(const SongPlan& s, int degree) {
    const int octave = floorDiv(degree, 7);
    return s.root + 12 * octave + s.scale[degree - 7 * octave];
}

// The degrees are left unwrapped and may pass 6. voicing depends on that to tell a ninth, 8 above
// the chord's degree, from a second.
std::vector<int> chordDegrees(Chord c) {
    std::vector<int> out;
    for (int k = 0; k < c.size; ++k) {
        out.push_back(c.degree + 2 * k);
    }
    return out;
}

// Compares modulo the octave. The extra + 7 is needed because % keeps the sign of a negative
// difference: -8 % 7 is -1, which becomes 6.
bool isChordTone(Chord c, int degree) {
    for (int d : chordDegrees(c)) {
        if (((degree - d) % 7 + 7) % 7 == 0) {
            return true;
        }
    }
    return false;
}

// The chord's notes packed into the octave above `low`: close voicings whose voices move
// only a little from one chord to the next. A ninth goes on top, an octave up, so it adds
// colour instead of a muddy cluster of seconds.
std::vector<int> voicing(const SongPlan& s, Chord c, int low) {
    // The window decides the inversion, so the lowest note need not be the chord's root. In D
    // minor with low = 50, {5, 4} starts as 70, 74, 77, 81 and folds to 58, 50, 53, 57, which
    // sorts to 50, 53, 57, 58.
    std::vector<int> notes;
    for (int d : chordDegrees(c)) {
        int p = pitchOf(s, d);
        while (p < low) {
            p += 12;
        }
        while (p >= low + 12) {
            p -= 12;
        }
        // Applied after folding, so the ninth ends up between low + 12 and low + 23, clear of the
        // other voices.
        if (d - c.degree == 8) {
            p += 12;
        }
        notes.push_back(p);
    }
    // unique removes only neighbouring duplicates, so the sort has to come first. The ascending
    // order is also what lets playKeys roll and arpeggiate chords from the bottom up.
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    return notes;
}

// Each note is folded on its own, so a chord's fifth can land under its root. In D minor with
// bassLow = 36, degree 5 gives 46 while its fifth, degree 9, gives 41.
int bassNote(const SongPlan& s, int degree) {
    int p = pitchOf(s, degree);
    while (p < s.bassLow) {
        p += 12;
    }
    while (p >= s.bassLow + 12) {
        p -= 12;
    }
    return p;
}

// A phrase covers four bars, so step runs from 0 to 63. The degree is relative to the key and
// becomes a pitch only in playLead, which is why a phrase can be shifted or harmonised by plain
// addition.
struct MelodyNote {
    int step;    // sixteenths from the start of the phrase
    int length;  // in sixteenths
    int degree;
};

using Rhythm = std::vector<std::pair<int, int>>;  // (start, length) in sixteenths of a bar

// One-bar rhythms for the motif and the answer. Starts ascend, notes do not overlap and the last
// one ends on step 16, so no note runs into the next bar. Gaps, such as steps 8 and 9 of the third
// entry, are rests.
const std::vector<Rhythm> kRhythms = {
    {{0, 4}, {4, 2}, {6, 2}, {8, 6}, {14, 2}},  {{0, 3}, {3, 3}, {6, 2}, {8, 4}, {12, 4}},
    {{0, 2}, {2, 2}, {4, 4}, {10, 2}, {12, 4}}, {{0, 6}, {6, 2}, {8, 8}},
    {{2, 2}, {4, 2}, {6, 4}, {10, 6}},          {{0, 4}, {4, 4}, {8, 4}, {12, 2}, {14, 2}},
    {{0, 2}, {3, 3}, {6, 2}, {8, 2}, {11, 5}},
};
// Each cadence ends with its longest note, held to the bar line. composePhrase treats that last
// entry as the landing note, so the order of entries matters.
const std::vector<Rhythm> kCadences = {
    {{0, 4}, {4, 4}, {8, 8}},
    {{0, 6}, {6, 2}, {8, 8}},
    {{0, 2}, {2, 2}, {4, 12}},
};

// Looks outwards from the degree. The widest gap in a triad is from its fifth to the next root,
// degrees 4 to 7, so a chord tone is at most one step away. A tie, such as degree 1 between 0 and
// 2, is settled by a coin toss.
int nearestChordTone(Chord c, int degree, Rng& rng) {
    for (int d = 0; d < 4; ++d) {
        // At d = 0 both tests look at the same degree, so a note already in the chord is returned
        // unchanged but still uses up one random draw. Skipping that draw would alter every later
        // note of the tune.
        const bool up = isChordTone(c, degree + d), down = isChordTone(c, degree - d);
        if (up && down) {
            return rng.chance(0.5) ? degree + d : degree - d;
        }
        if (up) {
            return degree + d;
        }
        if (down) {
            return degree - d;
        }
    }
    return degree;
}

int melodicStep(Rng& rng, int degree, int centre) {
    // Step sizes with their probabilities, which sum to 1. Half of the moves go to a neighbouring
    // degree, and leaps of four are the rarest.
    static constexpr std::array<std::pair<int, double>, 9> kSteps = {{{-1, 0.25},
                                                                      {1, 0.25},
                                                                      {-2, 0.12},
                                                                      {2, 0.12},
                                                                      {0, 0.08},
                                                                      {-3, 0.05},
                                                                      {3, 0.05},
                                                                      {-4, 0.04},
                                                                      {4, 0.04}}};
    // Walks down the table, subtracting each weight until the rest falls inside one. r = 0.6 loses
    // 0.25 twice, and the remaining 0.1 is below 0.12, so the step is -2. Should rounding carry r
    // past the last entry, the step stays 0.
    double r = rng.uniform();
    int step = 0;
    for (const auto& [s, p] : kSteps) {
        if (r < p) {
            step = s;
            break;
        }
        r -= p;
    }
    // Gravity back towards the middle of the range keeps the tune singable.
    if (degree + step > centre + 4 || degree + step < centre - 4) {
        // With centre 4 and degree 7, a step of +3 would reach 10, above the limit of 8, so it
        // turns into -3 and the tune goes to 4.
        step = -step;
    }
    return step;
}

// Builds four bars from the first four chords of the progression. The draws come from one
// generator in a fixed order, so inserting, removing or reordering one changes the rest of this
// phrase and any phrase composed after it.
std::vector<MelodyNote> composePhrase(Rng& rng, const SongPlan& s, const std::vector<Chord>& prog) {
    const Rhythm& motif = kRhythms[rng.below(static_cast<int>(kRhythms.size()))];
    const Rhythm* answer = &kRhythms[rng.below(static_cast<int>(kRhythms.size()))];
    // The pointers refer to entries of the same table, so equal addresses mean the same rhythm.
    // The next entry is used then, wrapping from index 6 to 0, so the answer always differs in
    // rhythm from the motif.
    if (answer == &motif) {
        answer = &kRhythms[(answer - kRhythms.data() + 1) % kRhythms.size()];
    }
    const Rhythm& cadence = kCadences[rng.below(static_cast<int>(kCadences.size()))];
    auto chordAt = [&](int bar) { return prog[bar % prog.size()]; };

    std::vector<MelodyNote> notes;
    // The melody's current position. walk captures it by reference, so the answer carries on from
    // where the motif stopped.
    int degree = nearestChordTone(chordAt(0), s.leadCentre, rng);
    auto walk = [&](int bar, const Rhythm& rhythm) {
        for (const auto& [start, length] : rhythm) {
            degree += melodicStep(rng, degree, s.leadCentre);
            // Starts 0 and 8 are beats one and three. Snapping these strong beats to the chord
            // lets the notes between them pass freely through the scale without blurring the
            // harmony.
            if (start % 8 == 0) {
                degree = nearestChordTone(chordAt(bar), degree, rng);
            }
            notes.push_back({bar * 16 + start, length, degree});
        }
    };
    walk(0, motif);
    walk(1, *answer);
    // Bar three restates the motif as a sequence: same shape, moved with the harmony.
    int shift = chordAt(2).degree - chordAt(0).degree;
    // Brings the move between the two chords into -3..3, so the motif takes the shorter way. From
    // degree 0 to degree 6 the difference of 6 becomes -1: down one step instead of up almost an
    // octave.
    shift = ((shift % 7) + 7) % 7;
    if (shift > 3) {
        shift -= 7;
    }
    const size_t motifCount = motif.size();
    // The motif was pushed first, so it occupies the first motifCount entries. Each note is copied
    // before push_back, which may reallocate the vector.
    for (size_t i = 0; i < motifCount; ++i) {
        MelodyNote n = notes[i];
        n.step += 32;
        n.degree += shift;
        if (n.step % 8 == 0) {
            // Adding 32 leaves the position within the bar unchanged, so the same strong beats are
            // snapped, now to the third bar's chord. This can bend the motif slightly where the
            // plain shift misses the chord.
            n.degree = nearestChordTone(chordAt(2), n.degree, rng);
        }
        notes.push_back(n);
    }
    // The cadence continues from the end of the restated motif. Without this line it would jump
    // back to where the answer ended.
    degree = notes.back().degree;
    for (size_t i = 0; i < cadence.size(); ++i) {
        const auto& [start, length] = cadence[i];
        if (i + 1 == cadence.size()) {
            // Land on the chord's root or third for a settled phrase ending.
            const Chord c = chordAt(3);
            // Picks the octave of the root that lies within three degrees of the previous note.
            // From degree 9 over a chord on 4, floorDiv(8, 7) = 1 gives 11; from degree 2 over a
            // chord on 6, floorDiv(-1, 7) = -1 gives -1.
            const int root = c.degree + 7 * floorDiv(degree - c.degree + 3, 7);
            degree = rng.chance(0.6) ? root : nearestChordTone(c, degree, rng);
        } else {
            degree += melodicStep(rng, degree, s.leadCentre);
        }
        notes.push_back({48 + start, length, degree});
    }
    return notes;
}

// Seconds from the song's start to a sixteenth step in a bar, with swing applied.
double timeOf(const SongPlan& s, int bar, double step) {
    double beats = bar * 4.0 + step / 4.0;
    // Only odd sixteenths are delayed, so beats and eighths stay on the grid. At 80 bpm a swing of
    // 0.28 moves them by 0.07 beats, about 0.05 seconds. Note lengths come from stepSeconds and
    // are not swung.
    if (static_cast<int>(step) % 2 == 1) {
        beats += s.swing * 0.25;
    }
    return beats * 60.0 / s.bpm;
}

// A sixteenth is a quarter of a beat: 60 / bpm / 4. At 120 bpm that is 0.125 seconds.
double stepSeconds(const SongPlan& s) {
    return 15.0 / s.bpm;
}

// One string per drum and one character per sixteenth: x is a full hit, o a soft one at 0.45,
// anything else silence. playDrums reads indexes 0 to 15 without checking, so each string needs
// sixteen characters.
struct DrumPattern {
    const char* kick;
    const char* snare;
    const char* hat;
    const char* open;
    const char* clap;
    const char* rim;
    const char* shaker;
};

DrumPattern patternFor(DrumStyle style) {
    switch (style) {
        case DrumStyle::Ambient:
            return {"x.........x.....", "................", "................", "................",
                    "................", "....o.......x...", "o.x.o.x.o.x.o.xo"};
        case DrumStyle::Pop:
            return {"x.....x.x.......", "....x.......x...", "x.o.x.o.x.o.x.o.", "..............x.",
                    "................", "................", "................"};
        case DrumStyle::HalfTime:
            return {"x.....x...x.....", "........x.......", "x.oox.o.x.oox.oo", "................",
                    "........o.......", "................", "................"};
        case DrumStyle::FourFloor:
            return {"x...x...x...x...", "................", "o.o.o.o.o.o.o.o.", "..x...x...x...x.",
                    "....x.......x...", "................", "................"};
        case DrumStyle::LofiSwing:
            return {"x......x..x.....", "....x.......x..o", "x.o.x.o.x.o.x.oo", "................",
                    "................", "................", "................"};
        case DrumStyle::Synthwave:
            return {"x.......x.x.....", "....x.......x...", "xoxoxoxoxoxoxoxo", "................",
                    "................", "................", "................"};
    }
    // Every style returns above. A new DrumStyle needs its own case, since this value holds null
    // pointers instead of patterns.
    return {};
}

double hitLevel(char c) {
    return c == 'x' ? 1.0 : (c == 'o' ? 0.45 : 0.0);
}

// Plays one bar. firstBar and lastBar refer to the section, not the song; they place the crash,
// the fill and the intro's pickup.
void playDrums(Mix& mix, const SongPlan& s, Rng& rng, int bar, Part part, bool lastBar,
               bool firstBar) {
    const DrumPattern p = patternFor(s.drumStyle);
    const double v = s.drumLevel;
    const bool full = part == Part::A || part == Part::B;
    // A light bar has only hat and shaker, at half level. The intro stays without drums until its
    // last bar, which leads into the first section.
    const bool light = part == Part::Break || (part == Part::Intro && lastBar);
    if (part == Part::Outro) {
        // The outro gets one closing kick and crash on its first beat, then silence. Ambient songs
        // end without even that.
        if (firstBar && s.drumStyle != DrumStyle::Ambient) {
            mix.kick(timeOf(s, bar, 0), v);
            mix.crash(timeOf(s, bar, 0), v * 0.8);
        }
        return;
    }
    if (!full && !light) {
        return;
    }
    if (full && firstBar && part == Part::B && s.drumStyle != DrumStyle::LofiSwing) {
        mix.crash(timeOf(s, bar, 0), v * 0.8);
    }
    // In the last bar of an A or B section the final beat becomes a snare roll rising through 0.4,
    // 0.55, 0.7 and 0.85, replacing the pattern's own snare on steps 12 to 15.
    const bool snareFill = full && lastBar && s.drumStyle != DrumStyle::Ambient;
    for (int step = 0; step < 16; ++step) {
        const double t = timeOf(s, bar, step);
        // Drawn once per step, so drums that sound together share the same accent, between 0.88
        // and 1.0. It is drawn on silent steps too, which keeps the random sequence independent of
        // the pattern.
        const double human = 0.88 + 0.12 * rng.uniform();
        if (full) {
            if (hitLevel(p.kick[step]) > 0) {
                mix.kick(t, v * hitLevel(p.kick[step]) * human,
                         s.drumStyle == DrumStyle::LofiSwing ? 0.8 : 1.0);
            }
            const double snare =
                snareFill && step >= 12 ? 0.4 + 0.15 * (step - 12) : hitLevel(p.snare[step]);
            if (snare > 0) {
                mix.snare(t, v * snare * human, s.drumStyle == DrumStyle::LofiSwing ? 0.6 : 1.0,
                          s.drumStyle == DrumStyle::Synthwave ? 0.6 : 0.2);
            }
            if (hitLevel(p.clap[step]) > 0) {
                mix.clap(t, v * hitLevel(p.clap[step]) * human);
            }
            if (hitLevel(p.rim[step]) > 0) {
                mix.rim(t, v * hitLevel(p.rim[step]) * human);
            }
            if (hitLevel(p.open[step]) > 0) {
                mix.hat(t, v * 0.8 * hitLevel(p.open[step]) * human, true);
            }
        }
        const double level = light ? 0.5 : 1.0;
        if (hitLevel(p.hat[step]) > 0) {
            mix.hat(t, v * level * hitLevel(p.hat[step]) * human, false);
        }
        if (hitLevel(p.shaker[step]) > 0) {
            mix.shaker(t, v * level * hitLevel(p.shaker[step]) * human);
        }
    }
}

// Plays one bar. next is the chord being approached and matters only to the walking style.
void playBass(Mix& mix, const SongPlan& s, Rng& rng, int bar, Chord c, Chord next, Part part) {
    const double step = stepSeconds(s);
    const int root = bassNote(s, c.degree);
    const double v = s.bassLevel;
    if (part == Part::Intro || part == Part::Break || part == Part::Outro) {
        // The intro has no bass at all. Break and outro get one long root, held for 15 of the 16
        // steps.
        if (part != Part::Intro) {
            mix.note(s.bass, timeOf(s, bar, 0), step * 15, root, v * 0.8);
        }
        return;
    }
    switch (s.bassStyle) {
        case BassStyle::Roots:
            mix.note(s.bass, timeOf(s, bar, 0), step * 7.5, root, v);
            mix.note(s.bass, timeOf(s, bar, 8), step * 5.5, root, v * 0.85);
            // A short fifth on step 14 leads into the next bar. The three lengths each stop half a
            // step before the next note or bar line, so the low notes do not smear together.
            mix.note(s.bass, timeOf(s, bar, 14), step * 1.5, bassNote(s, c.degree + 4), v * 0.6);
            break;
        case BassStyle::Pulse8:
            for (int k = 0; k < 8; ++k) {
                const int note = (k == 7) ? bassNote(s, c.degree + 4) : root;
                mix.note(s.bass, timeOf(s, bar, k * 2), step * 1.6, note, v * (k % 2 ? 0.8 : 1.0));
            }
            break;
        case BassStyle::Octaves:
            for (int k = 0; k < 8; ++k) {
                mix.note(s.bass, timeOf(s, bar, k * 2), step * 1.4, root + (k % 2 ? 12 : 0),
                         v * (k % 2 ? 0.75 : 1.0));
            }
            break;
        case BassStyle::Walking: {
            // Root, two chord tones, then a chromatic step into the next root.
            const int target = bassNote(s, next.degree);
            const int third = bassNote(s, c.degree + 2), fifth = bassNote(s, c.degree + 4);
            // Braces evaluate their elements from left to right, so the three coin tosses happen
            // in a fixed order. The last note lies a semitone above or below the target: for a
            // target of 38 it is 39 or 37.
            const std::array<int, 4> line = {root, rng.chance(0.5) ? third : fifth,
                                             rng.chance(0.5) ? fifth : root + 12,
                                             target + (rng.chance(0.5) ? 1 : -1)};
            for (int k = 0; k < 4; ++k) {
                mix.note(s.bass, timeOf(s, bar, k * 4), step * 3.4, line[k], v * (k ? 0.8 : 1.0));
            }
            break;
        }
        case BassStyle::Wobble: {
            // The LFO rate changes every half bar: that rhythm is the riff.
            static constexpr std::array<double, 8> kCyclesPerBeat = {1, 2, 1.5, 4, 1, 2, 3, 0.5};
            for (int half = 0; half < 2; ++half) {
                // The patch is copied because the wobble rate belongs to the single note, while
                // the plan stays constant.
                Patch p = s.bass;
                // Turns cycles per beat into cycles per second: 2 per beat at 140 bpm is about
                // 4.67. The eight entries cover eight half bars, so the riff repeats every four
                // bars of the song.
                p.wobbleRate =
                    kCyclesPerBeat[(bar * 2 + half) % kCyclesPerBeat.size()] * s.bpm / 60.0;
                const int note = (half == 1 && bar % 4 == 3) ? bassNote(s, c.degree + 4) : root;
                mix.note(p, timeOf(s, bar, half * 8), step * 7.6, note, v);
            }
            break;
        }
        case BassStyle::Syncopated: {
            // Start and length in sixteenths. Cutting 0.4 steps from each length separates the
            // hits. The third one jumps up an octave and the last moves to the fifth.
            static constexpr std::array<std::pair<int, int>, 5> kHits = {
                {{0, 3}, {3, 3}, {6, 2}, {8, 3}, {11, 4}}};
            for (size_t k = 0; k < kHits.size(); ++k) {
                const int note = k == 4 ? bassNote(s, c.degree + 4) : (k == 2 ? root + 12 : root);
                mix.note(s.bass, timeOf(s, bar, kHits[k].first), step * (kHits[k].second - 0.4),
                         note, v * (k == 0 ? 1.0 : 0.8));
            }
            break;
        }
    }
}

// Plays one bar of the chord in the song's keys style. The intro uses the same figures at 0.8 of
// the level.
void playKeys(Mix& mix, const SongPlan& s, Rng& rng, int bar, Chord c, Part part) {
    const double step = stepSeconds(s);
    std::vector<int> notes = voicing(s, c, s.keysLow);
    const double v = s.keysLevel * (part == Part::Intro ? 0.8 : 1.0);
    if (part == Part::Outro) {
        // One last rolled chord.
        for (size_t k = 0; k < notes.size(); ++k) {
            mix.note(s.keys, timeOf(s, bar, 0) + k * 0.06, step * 12, notes[k], v * 0.8);
        }
        return;
    }
    // Arpeggios climb through the chord and on into the next octave.
    std::vector<int> arp = notes;
    for (int n : notes) {
        arp.push_back(n + 12);
    }
    switch (s.keysStyle) {
        case KeysStyle::Arp16:
        case KeysStyle::Arp8: {
            const int stride = s.keysStyle == KeysStyle::Arp16 ? 1 : 2;
            // Up and back down without repeating the bottom note, so successive passes join
            // smoothly. Arp16 runs through it twice a bar, Arp8 once.
            static constexpr std::array<int, 8> kOrder = {0, 1, 2, 3, 4, 3, 2, 1};
            for (int k = 0; k * stride < 16; ++k) {
                const int note = arp[kOrder[k % 8] % arp.size()];
                mix.note(s.keys, timeOf(s, bar, k * stride), step * stride * 0.9, note,
                         v * (k % 4 == 0 ? 1.0 : 0.75));
            }
            break;
        }
        case KeysStyle::Stabs:
            // The hits fall halfway between the beats. Dividing by the number of notes keeps the
            // chord's summed level at 2v: each note gets two thirds of v in a triad and half of v
            // in a seventh chord.
            for (int hit : {2, 6, 10, 14}) {
                for (int n : notes) {
                    mix.note(s.keys, timeOf(s, bar, hit), step * 1.2, n, v / notes.size() * 2.0);
                }
            }
            break;
        case KeysStyle::Broken: {
            static constexpr std::array<int, 6> kOrder = {0, 2, 1, 3, 2, 4};
            // The gaps are 3, 3, 2, 3, 3 and 2 steps. Each note lasts four, so neighbours overlap
            // and the broken chord blends.
            const std::array<int, 6> at = {0, 3, 6, 8, 11, 14};
            for (size_t k = 0; k < at.size(); ++k) {
                mix.note(s.keys, timeOf(s, bar, at[k]), step * 4, arp[kOrder[k] % arp.size()],
                         v * (k == 0 ? 1.0 : 0.7));
            }
            break;
        }
        case KeysStyle::LofiComp: {
            // A laid-back chord, rolled slightly, and a syncopated push later in the bar.
            const double roll = 0.025;
            for (size_t k = 0; k < notes.size(); ++k) {
                mix.note(s.keys, timeOf(s, bar, 0) + k * roll, step * 6, notes[k], v * 0.6);
            }
            // The first chord lasts six steps, so it is released before the push at either place.
            // Step 7 is an odd sixteenth and therefore takes the song's swing, while step 10 does
            // not.
            const int push = rng.chance(0.5) ? 7 : 10;
            for (size_t k = 0; k < notes.size(); ++k) {
                mix.note(s.keys, timeOf(s, bar, push) + k * roll, step * 4, notes[k], v * 0.45);
            }
            break;
        }
    }
}

// Holds the chord for the given number of bars: one in ordinary sections, the whole section in the
// outro.
void playPad(Mix& mix, const SongPlan& s, int bar, Chord c, int bars) {
    for (int n : voicing(s, c, s.padLow)) {
        mix.note(s.pad, timeOf(s, bar, 0), stepSeconds(s) * 16 * bars, n, s.padLevel * 0.6);
    }
}

// Plays the notes of one bar of a four-bar phrase. phraseBar selects them, and bar says where in
// the song they sound.
void playLead(Mix& mix, const SongPlan& s, Rng& rng, const std::vector<MelodyNote>& phrase, int bar,
              int phraseBar, bool harmony, double level) {
    const double step = stepSeconds(s);
    for (const MelodyNote& n : phrase) {
        if (n.step / 16 != phraseBar) {
            continue;
        }
        const int local = n.step % 16;
        // A note on the bar's first step is always played, which anchors the tune. The short
        // circuit also means that no random number is drawn for it.
        if (local != 0 && rng.chance(s.restChance)) {
            continue;
        }
        const double t = timeOf(s, bar, local);
        const double v = s.leadLevel * level * (local % 4 == 0 ? 1.0 : 0.85);
        mix.note(s.lead, t, step * n.length * 0.92, pitchOf(s, n.degree), v);
        if (harmony) {
            // Two degrees down is a third within the scale, three or four semitones depending on
            // the note, so the second voice stays in key.
            mix.note(s.lead, t, step * n.length * 0.92, pitchOf(s, n.degree - 2), v * 0.55);
        }
    }
}

// Turns a plan into finished samples: measure the form, compose both phrases, place each section
// on the mix, then master it.
std::vector<float> render(const SongPlan& s) {
    int totalBars = 0;
    for (const Section& sec : s.form) {
        totalBars += sec.bars;
    }
    // Four beats of 60 / bpm seconds. At 96 bpm a bar lasts 2.5 seconds, so the 20 bars of
    // winterWaves take 50 seconds plus the tail.
    const double barSeconds = 240.0 / s.bpm;
    const double tail = 2.5;  // room for the last chord and the reverb to ring out
    Mix mix(totalBars * barSeconds + tail, s.bpm, seedOf(s.seed, 1));
    Rng rng(seedOf(s.seed, 2));
    // The melody has its own stream, so a change in how drums, bass or keys use random numbers
    // leaves the tune intact.
    Rng melodyRng(seedOf(s.seed, 3));
    const std::vector<MelodyNote> phraseA = composePhrase(melodyRng, s, s.verse);
    std::vector<MelodyNote> phraseB = composePhrase(melodyRng, s, s.chorus);
    for (MelodyNote& n : phraseB) {
        n.degree += 1;  // the chorus sits a little higher
    }

    int bar = 0;
    int timesA = 0, timesB = 0;
    for (const Section& sec : s.form) {
        const bool isB = sec.part == Part::B;
        const std::vector<Chord>& prog = isB ? s.chorus : s.verse;
        // Counts earlier appearances of this section type; the postfix increment yields 0 the
        // first time. Parts without a melody do not count.
        const int seen = sec.part == Part::A ? timesA++ : (isB ? timesB++ : 0);
        // The outro is a single gesture: pad across the whole section, one rolled chord, one bass
        // note and one lead note on the tonic. The continue skips the per-bar loop, so bar has to
        // be advanced by hand here.
        if (sec.part == Part::Outro) {
            const Chord tonic = s.verse.front();
            playPad(mix, s, bar, tonic, sec.bars);
            playKeys(mix, s, rng, bar, tonic, Part::Outro);
            playBass(mix, s, rng, bar, tonic, tonic, Part::Outro);
            mix.note(s.lead, timeOf(s, bar, 0), stepSeconds(s) * 12, pitchOf(s, 0),
                     s.leadLevel * 0.8);
            for (int b = 0; b < sec.bars; ++b) {
                playDrums(mix, s, rng, bar + b, Part::Outro, b + 1 == sec.bars, b == 0);
            }
            bar += sec.bars;
            continue;
        }
        for (int b = 0; b < sec.bars; ++b, ++bar) {
            // The progression restarts with each section, because b counts from the section's
            // start. That keeps it aligned with the phrase, which restarts through b % 4.
            const Chord c = prog[b % prog.size()];
            const Chord next = b + 1 < sec.bars ? prog[(b + 1) % prog.size()] : s.verse.front();
            playPad(mix, s, bar, c, 1);
            playKeys(mix, s, rng, bar, c, sec.part);
            playBass(mix, s, rng, bar, c, next, sec.part);
            playDrums(mix, s, rng, bar, sec.part, b + 1 == sec.bars, b == 0);
            if (sec.part == Part::A || isB) {
                // Repeats get a second voice a third below, so a return feels like a lift.
                const bool harmony = seen > 0 || b >= 4;
                // An eight-bar section plays its phrase twice. b >= 4 brings in the harmony for
                // the second pass even on the section's first appearance.
                playLead(mix, s, rng, isB ? phraseB : phraseA, bar, b % 4, harmony, 1.0);
            }
            // The swell fills the last bar of a break and so builds into the section that follows.
            if (sec.part == Part::Break && b + 1 == sec.bars) {
                mix.swell(timeOf(s, bar, 0), barSeconds, 0.5 * s.drumLevel, 300, 4000);
            }
            // Each swell lasts two bars and starts on every second one, so the surf is continuous.
            // Song bars are counted, not section bars, which keeps it going evenly across section
            // borders.
            if (s.waves && bar % 2 == 0) {
                mix.swell(timeOf(s, bar, 0) + 0.2, barSeconds * 2.0, 0.35, 250, 1600);
            }
        }
    }
    return mix.master(s.master);
}

// --- Sounds ---------------------------------------------------------------------------

Patch bell() {
    // The factories below set only what defines a sound; other fields keep the Patch defaults.
    // Songs adjust the returned copy, so a change here reaches each song that uses the factory.
    Patch p;
    p.wave = Wave::Fm;
    p.fmRatio = 3.5;
    p.fmIndex = 2.2;
    p.fmDecay = 0.2;
    p.attack = 0.002;
    p.decay = 0.5;
    // With no sustain the sound dies away by itself, however long the note is written. The marimba
    // and the pluck rely on the same thing.
    p.sustain = 0.0;
    p.release = 0.3;
    p.gain = 0.3;
    p.reverb = 0.45;
    return p;
}

Patch electricPiano() {
    Patch p;
    p.wave = Wave::Fm;
    p.fmRatio = 1.0;
    p.fmIndex = 1.6;
    p.fmDecay = 0.35;
    p.fmFloor = 0.25;
    p.attack = 0.004;
    p.decay = 1.0;
    // Unlike the bell, this keeps part of its level, so held chords stay audible under the melody.
    p.sustain = 0.3;
    p.release = 0.25;
    p.vibratoRate = 4.5;
    p.vibratoDepth = 0.04;
    p.vibratoDelay = 0.0;
    p.gain = 0.32;
    p.reverb = 0.3;
    return p;
}

Patch marimba() {
    Patch p;
    p.wave = Wave::Fm;
    p.fmRatio = 4.0;
    p.fmIndex = 1.4;
    p.fmDecay = 0.04;
    p.attack = 0.002;
    p.decay = 0.22;
    p.sustain = 0.0;
    p.release = 0.08;
    p.gain = 0.4;
    p.reverb = 0.25;
    return p;
}

Patch pluck(double cutoff) {
    Patch p;
    p.wave = Wave::Saw;
    p.voices = 2;
    p.detune = 10;
    p.cutoff = cutoff;
    p.cutoffEnv = 3000;
    p.envDecay = 0.07;
    p.attack = 0.002;
    p.decay = 0.25;
    p.sustain = 0.0;
    p.release = 0.1;
    p.gain = 0.22;
    p.reverb = 0.3;
    return p;
}

Patch pad(Wave wave, double cutoff, double attack) {
    Patch p;
    p.wave = wave;
    p.voices = 3;
    p.detune = 16;
    p.cutoff = cutoff;
    p.attack = attack;
    p.decay = 1.5;
    p.sustain = 0.85;
    // The slow release lets each chord fade beneath the next one, which hides the change at the
    // bar line.
    p.release = 1.0;
    p.gain = 0.13;
    p.reverb = 0.6;
    return p;
}

Patch lead(Wave wave, double cutoff) {
    Patch p;
    p.wave = wave;
    p.cutoff = cutoff;
    // A cutoff of 0 also sets the filter envelope to 0, so the envelope cannot add brightness on
    // its own. The triangle leads are built this way.
    p.cutoffEnv = cutoff > 0 ? 1500 : 0;
    p.envDecay = 0.15;
    p.attack = 0.012;
    p.decay = 0.4;
    p.sustain = 0.7;
    p.release = 0.15;
    p.vibratoRate = 5.2;
    p.vibratoDepth = 0.18;
    p.gain = 0.22;
    p.reverb = 0.3;
    p.echo = 0.2;
    return p;
}

Patch subBass() {
    Patch p;
    p.wave = Wave::Sine;
    p.attack = 0.01;
    p.decay = 0.6;
    p.sustain = 0.8;
    p.release = 0.08;
    p.drive = 0.4;
    p.gain = 0.5;
    return p;
}

Patch synthBass(double cutoff) {
    Patch p;
    p.wave = Wave::Saw;
    p.cutoff = cutoff;
    p.cutoffEnv = 1200;
    p.envDecay = 0.08;
    p.resonance = 0.3;
    p.attack = 0.003;
    p.decay = 0.3;
    p.sustain = 0.6;
    p.release = 0.05;
    p.subOctave = 0.0;
    p.gain = 0.4;
    return p;
}

// --- The songs ------------------------------------------------------------------------

SongPlan winterWaves() {
    // Cool, flowing D minor with chiming bells over rolling surf.
    SongPlan s;
    s.seed = 0x5A7E0;
    s.bpm = 96;
    s.root = 62;
    s.scale = kMinor;
    // In D minor these are the chords on D, B flat, F and C; the last is a plain triad and the
    // others are sevenths.
    s.verse = {{0, 4}, {5, 4}, {2, 4}, {6, 3}};
    s.chorus = {{3, 4}, {0, 4}, {5, 4}, {6, 4}};
    s.form = {{Part::Intro, 2}, {Part::A, 4}, {Part::B, 4},
              {Part::A, 4},     {Part::B, 4}, {Part::Outro, 2}};
    s.lead = lead(Wave::Triangle, 0);
    // Overrides come after the factory call, which replaces the whole patch; set earlier, they
    // would be lost.
    s.lead.gain = 0.34;
    s.pad = pad(Wave::Saw, 1100, 0.6);
    s.bass = subBass();
    s.keys = bell();
    s.bassStyle = BassStyle::Roots;
    s.keysStyle = KeysStyle::Arp8;
    s.drumStyle = DrumStyle::Pop;
    s.drumLevel = 0.7;
    // melodicStep turns back at four degrees either side, so the melody centres on A and moves
    // roughly between degrees 0 and 8, notes 62 to 76.
    s.leadCentre = 4;
    s.padLow = 50;
    s.keysLow = 62;
    s.bassLow = 36;
    s.waves = true;
    s.master.reverbWet = 0.4;
    return s;
}

SongPlan isleOfAtmospheres() {
    // Floating F Lydian: long pads, soft plucks and a distant, echoing lead.
    SongPlan s;
    s.seed = 0x15EA7;
    s.bpm = 84;
    s.root = 65;
    s.scale = kLydian;
    // The major triad on degree 1, G in this key, contains the raised fourth that sets Lydian
    // apart from major.
    s.verse = {{0, 4}, {1, 3}, {6, 4}, {2, 4}};
    s.chorus = {{5, 4}, {1, 3}, {0, 4}, {4, 4}};
    s.form = {{Part::Intro, 2}, {Part::A, 4}, {Part::B, 4}, {Part::A, 4}, {Part::Outro, 4}};
    s.lead = bell();
    s.lead.fmRatio = 2.0;
    s.lead.fmIndex = 1.2;
    s.lead.decay = 1.2;
    s.lead.sustain = 0.2;
    s.lead.gain = 0.4;
    s.lead.echo = 0.45;
    s.pad = pad(Wave::Triangle, 0, 1.2);
    s.pad.gain = 0.2;
    s.bass = subBass();
    s.bass.drive = 0.0;
    s.keys = marimba();
    s.keys.gain = 0.28;
    s.keys.reverb = 0.5;
    s.bassStyle = BassStyle::Roots;
    s.keysStyle = KeysStyle::Broken;
    s.drumStyle = DrumStyle::Ambient;
    s.drumLevel = 0.8;
    s.leadCentre = 5;
    s.padLow = 53;
    s.keysLow = 60;
    s.bassLow = 36;
    s.restChance = 0.2;
    s.master.reverbWet = 0.55;
    s.master.roomSize = 0.86;
    s.master.echoBeats = 1.5;
    s.master.echoFeedback = 0.45;
    return s;
}

SongPlan wobbleDoom() {
    // C Phrygian, half-time drums and a bass that growls on a tempo-locked filter.
    SongPlan s;
    s.seed = 0xD00D;
    s.bpm = 140;
    s.root = 60;
    s.scale = kPhrygian;
    // The chord on degree 1 has its root only a semitone above the tonic, 61 against 60, which
    // gives the verse its dark Phrygian pull.
    s.verse = {{0, 3}, {5, 3}, {1, 3}, {0, 3}};
    s.chorus = {{3, 3}, {5, 3}, {1, 3}, {6, 3}};
    s.form = {{Part::Intro, 4}, {Part::A, 8}, {Part::Break, 4},
              {Part::B, 8},     {Part::A, 4}, {Part::Outro, 2}};
    s.lead = lead(Wave::Square, 1400);
    s.lead.gain = 0.16;
    s.lead.glide = -1.0;
    s.lead.glideTime = 0.03;
    s.pad = pad(Wave::Saw, 600, 0.8);
    s.pad.detune = 24;
    // This bass starts from the default patch rather than a factory. wobbleRate is not set here
    // because playBass writes it for each note.
    s.bass.wave = Wave::Saw;
    s.bass.voices = 2;
    s.bass.detune = 14;
    s.bass.cutoff = 110;
    s.bass.resonance = 0.65;
    s.bass.wobbleOctaves = 4.5;
    s.bass.subOctave = 0.0;
    s.bass.attack = 0.005;
    s.bass.decay = 1.0;
    s.bass.sustain = 1.0;
    s.bass.release = 0.05;
    s.bass.drive = 1.5;
    s.bass.gain = 0.55;
    s.keys = pluck(300);
    s.keys.gain = 0.14;
    s.bassStyle = BassStyle::Wobble;
    s.keysStyle = KeysStyle::Arp8;
    s.drumStyle = DrumStyle::HalfTime;
    s.drumLevel = 1.1;
    s.keysLevel = 0.7;
    s.leadCentre = 2;
    s.padLow = 48;
    s.keysLow = 60;
    s.bassLow = 31;
    s.restChance = 0.25;
    s.master.reverbWet = 0.3;
    return s;
}

SongPlan millenia() {
    // Driving E minor synthwave: sixteenth arpeggios, gated snare, soaring saw lead.
    SongPlan s;
    s.seed = 0x2000;
    s.bpm = 112;
    s.root = 64;
    s.scale = kMinor;
    s.verse = {{0, 3}, {5, 4}, {2, 3}, {6, 3}};
    s.chorus = {{3, 4}, {5, 4}, {0, 3}, {6, 3}};
    s.form = {{Part::Intro, 2}, {Part::A, 4}, {Part::B, 4},    {Part::Break, 2},
              {Part::A, 4},     {Part::B, 4}, {Part::Outro, 4}};
    s.lead = lead(Wave::Saw, 1800);
    s.lead.voices = 2;
    s.lead.detune = 12;
    s.lead.gain = 0.2;
    s.pad = pad(Wave::Saw, 1500, 0.4);
    s.bass = synthBass(260);
    s.keys = pluck(500);
    s.bassStyle = BassStyle::Pulse8;
    s.keysStyle = KeysStyle::Arp16;
    s.drumStyle = DrumStyle::Synthwave;
    s.keysLevel = 0.8;
    s.leadCentre = 4;
    s.padLow = 52;
    s.keysLow = 59;
    // The tonic, 64, folds down to exactly 40. It is thus the lowest note of the bass, and all
    // other roots lie above it.
    s.bassLow = 40;
    s.master.reverbWet = 0.35;
    s.master.echoBeats = 0.75;
    return s;
}

SongPlan lateNightSezsh() {
    // E-flat lo-fi jazz: ninth chords on a warm electric piano, walking bass, swung brushes,
    // dusty vinyl.
    SongPlan s;
    s.seed = 0x1A7E;
    s.bpm = 80;
    s.swing = 0.28;
    s.root = 63;
    s.scale = kMajor;
    // A jazz turnaround in ninth chords: the second, fifth, first and sixth degrees, F, B flat, E
    // flat and C.
    s.verse = {{1, 5}, {4, 5}, {0, 5}, {5, 5}};
    // The chord on degree 2 stops at the seventh. Its ninth would be 13 semitones above its root,
    // a harsh interval in this soft setting.
    s.chorus = {{3, 5}, {2, 4}, {1, 5}, {4, 4}};
    s.form = {{Part::Intro, 2}, {Part::A, 4}, {Part::B, 4}, {Part::A, 4}, {Part::Outro, 2}};
    s.lead = electricPiano();
    s.lead.fmRatio = 3.0;
    s.lead.fmIndex = 0.8;
    s.lead.gain = 0.38;
    s.pad = pad(Wave::Triangle, 900, 0.8);
    s.pad.gain = 0.08;
    s.bass = synthBass(220);
    // The factory's saw gives way to a triangle, and the smaller filter envelope below softens the
    // attack, for a rounder walking line.
    s.bass.wave = Wave::Triangle;
    s.bass.cutoffEnv = 300;
    s.bass.resonance = 0.0;
    s.bass.subOctave = 0.6;
    s.bass.gain = 0.5;
    s.keys = electricPiano();
    s.bassStyle = BassStyle::Walking;
    s.keysStyle = KeysStyle::LofiComp;
    s.drumStyle = DrumStyle::LofiSwing;
    s.drumLevel = 0.75;
    s.leadCentre = 6;
    s.padLow = 48;
    s.keysLow = 55;
    s.bassLow = 36;
    s.restChance = 0.3;
    s.master.lowpass = 4200;
    s.master.crackle = 0.05;
    s.master.hiss = 0.006;
    s.master.reverbWet = 0.3;
    return s;
}

SongPlan dancesWithSynths() {
    // Upbeat A minor dance: four on the floor, pumping chords, octave bass, square lead.
    SongPlan s;
    s.seed = 0xDA7CE;
    s.bpm = 126;
    s.root = 69;
    s.scale = kMinor;
    s.verse = {{0, 3}, {5, 4}, {2, 3}, {6, 3}};
    s.chorus = {{5, 3}, {6, 3}, {0, 3}, {4, 3}};
    // The second B counts as a repeat, so after the break the chorus returns with its harmony
    // voice from the first bar.
    s.form = {{Part::Intro, 4}, {Part::A, 8}, {Part::B, 8},
              {Part::Break, 2}, {Part::B, 4}, {Part::Outro, 2}};
    s.lead = lead(Wave::Square, 2600);
    s.lead.gain = 0.15;
    s.lead.echo = 0.3;
    s.pad = pad(Wave::Saw, 1800, 0.05);
    // Pad, bass and keys all set ducked and the lead does not, so the pumping leaves the melody
    // steady. duckDepth below sets the strength for the whole mix.
    s.pad.ducked = true;
    s.pad.gain = 0.11;
    s.bass = synthBass(380);
    s.bass.ducked = true;
    s.keys = pluck(900);
    s.keys.ducked = true;
    s.keys.gain = 0.2;
    s.bassStyle = BassStyle::Octaves;
    s.keysStyle = KeysStyle::Stabs;
    s.drumStyle = DrumStyle::FourFloor;
    s.leadCentre = 2;
    s.padLow = 55;
    s.keysLow = 60;
    s.bassLow = 33;
    s.restChance = 0.08;
    s.master.duckDepth = 0.6;
    s.master.reverbWet = 0.25;
    return s;
}

SongPlan mintyAwakening() {
    // Bright G major morning: marimba arpeggios, bouncy bass, claps, a whistling lead.
    SongPlan s;
    s.seed = 0x3171;
    s.bpm = 118;
    s.root = 67;
    s.scale = kMajor;
    s.verse = {{0, 3}, {4, 3}, {5, 4}, {3, 4}};
    // The verse loop started from its last chord: the same four chords in the same cyclic order,
    // which makes the chorus feel new without leaving the verse's harmony.
    s.chorus = {{3, 4}, {0, 3}, {4, 3}, {5, 4}};
    s.form = {{Part::Intro, 2}, {Part::A, 8}, {Part::B, 8}, {Part::A, 4}, {Part::Outro, 2}};
    s.lead = lead(Wave::Triangle, 0);
    s.lead.gain = 0.32;
    s.lead.vibratoDepth = 0.25;
    s.lead.vibratoRate = 6.0;
    s.pad = pad(Wave::Saw, 2200, 0.3);
    s.pad.gain = 0.09;
    s.bass = synthBass(500);
    s.bass.wave = Wave::Square;
    s.bass.sustain = 0.3;
    s.bass.gain = 0.3;
    s.keys = marimba();
    s.bassStyle = BassStyle::Syncopated;
    s.keysStyle = KeysStyle::Arp8;
    s.drumStyle = DrumStyle::Pop;
    s.leadCentre = 3;
    s.padLow = 55;
    // The window starts on the tonic, so the G chord lies in root position as 67, 71, 74 and the
    // arpeggio climbs from G.
    s.keysLow = 67;
    s.bassLow = 38;
    s.master.reverbWet = 0.3;
    return s;
}

SongPlan loFiSi() {
    // The menu's calm lo-fi: A minor ninths, soft swung drums, a sparse vibraphone line.
    SongPlan s;
    s.seed = 0x10F1;
    s.bpm = 72;
    s.swing = 0.25;
    s.root = 69;
    s.scale = kMinor;
    s.verse = {{0, 5}, {3, 5}, {6, 4}, {2, 5}};
    // As in the other lo-fi song, the one chord whose ninth would be 13 semitones up, here on
    // degree 4, is kept to a seventh.
    s.chorus = {{5, 5}, {4, 4}, {3, 5}, {0, 5}};
    s.form = {{Part::Intro, 2}, {Part::A, 4}, {Part::B, 4}, {Part::A, 4}, {Part::Outro, 2}};
    s.lead = electricPiano();
    s.lead.fmRatio = 4.0;
    s.lead.fmIndex = 0.6;
    s.lead.fmFloor = 0.1;
    s.lead.gain = 0.3;
    s.pad = pad(Wave::Triangle, 800, 1.0);
    s.pad.gain = 0.1;
    s.bass = subBass();
    s.bass.drive = 0.2;
    s.keys = electricPiano();
    s.bassStyle = BassStyle::Roots;
    s.keysStyle = KeysStyle::LofiComp;
    s.drumStyle = DrumStyle::LofiSwing;
    s.drumLevel = 0.6;
    s.leadCentre = 2;
    s.padLow = 50;
    s.keysLow = 55;
    s.bassLow = 33;
    // The highest rest chance of the eight songs: about a third of the notes after a bar's first
    // step are left out, which makes the line sparse.
    s.restChance = 0.35;
    s.master.lowpass = 3200;
    s.master.crackle = 0.06;
    s.master.hiss = 0.008;
    s.master.reverbWet = 0.35;
    return s;
}

}  // namespace

void writeSong(int index, const std::filesystem::path& file) {
    // The position in this table is the song's public index, so reordering it changes which song a
    // caller gets. It holds functions rather than plans, so only the requested song is built. A
    // new song needs kSongCount raised as well.
    static const std::array<SongPlan (*)(), kSongCount> kSongs = {
        winterWaves,    isleOfAtmospheres, wobbleDoom,     millenia,
        lateNightSezsh, dancesWithSynths,  mintyAwakening, loFiSi};
    // at() throws std::out_of_range for a bad index, including a negative one, which converts to a
    // huge unsigned value. That happens while the arguments are evaluated, before writeWav is
    // called.
    writeWav(file, render(kSongs.at(index)()));
}

}  // namespace kelvara::assetgen
