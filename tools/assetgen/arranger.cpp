// The arranger: one shared way of turning any song plan into notes for the synthesiser, part
// by part (drums, bass, keys, pad and the composed lead) and section by section.

#include "arranger.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "melody.hpp"
#include "rng.hpp"
#include "synth.hpp"

namespace kelvara::assetgen {

namespace {

// The chord's notes packed into the octave above `low`: close voicings whose voices move
// only a little from one chord to the next. A ninth goes on top, an octave up, so it adds
// colour instead of a muddy cluster of seconds.
std::vector<int> voicing(const SongPlan& s, Chord c, int low) {
    // Callers rely on the result running from low to high without repeats: rolled chords and
    // arpeggios index straight into it.
    std::vector<int> notes;
    for (int d : chord_degrees(c)) {
        int p = pitch_of(s, d);
        // The two loops fold the pitch into the octave from low up to, but not including, low +
        // 12. With low at 60, a pitch of 40 climbs to 52 and then 64, and a pitch of 75 drops to
        // 63.
        while (p < low) {
            p += 12;
        }
        while (p >= low + 12) {
            p -= 12;
        }
        // Eight scale degrees above the chord's root is the ninth. It is lifted after the folding,
        // so it lands between low + 12 and low + 23.
        if (d - c.degree == 8) {
            p += 12;
        }
        notes.push_back(p);
    }
    // std::unique drops only neighbouring equals, so the sort has to come first.
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    return notes;
}

// Folds a scale degree into the single octave that starts at bass_low. A fifth can therefore end
// up below its root: with bass_low at 36, a root of 45 stays put while its fifth at 52 becomes 40.
int bass_note(const SongPlan& s, int degree) {
    int p = pitch_of(s, degree);
    while (p < s.bass_low) {
        p += 12;
    }
    while (p >= s.bass_low + 12) {
        p -= 12;
    }
    return p;
}

// Turns a bar and a sixteenth step into seconds from the start of the song, with four beats to a
// bar. At 120 bpm and a swing of 0.2, bar 2 step 3 is 8 + 0.75 + 0.05 = 8.8 beats, or 4.4 seconds.
double time_of(const SongPlan& s, int bar, double step) {
    double beats = bar * 4.0 + step / 4.0;
    // Swing delays only the odd sixteenths, by a fraction of one step (0.25 beat), so the beats
    // and eighths stay on the grid.
    if (static_cast<int>(step) % 2 == 1) {
        beats += s.swing * 0.25;
    }
    return beats * 60.0 / s.bpm;
}

// A sixteenth is a quarter of a beat, so 60 / bpm / 4 gives 15 / bpm: 0.125 seconds at 120 bpm.
// Swing is left out, so it shifts where notes start but not how long they last.
double step_seconds(const SongPlan& s) {
    return 15.0 / s.bpm;
}

// One bar per instrument, one character per sixteenth: x is a full hit, o a soft one and a dot is
// silence. play_drums reads indexes 0 to 15 of the strings, so each needs 16 characters.
struct DrumPattern {
    const char* kick;
    const char* snare;
    const char* hat;
    const char* open;
    const char* clap;
    const char* rim;
    const char* shaker;
};

// The strings follow the field order of DrumPattern: kick, snare, hat, open, clap, rim, shaker.
// Swapping two of them still compiles but moves the rhythm to another instrument.
DrumPattern pattern_for(DrumStyle style) {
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
        // The clap takes the backbeat here and the snare row is empty, yet the snare is still
        // heard in the fill that closes an A or B section, because the fill does not consult the
        // pattern.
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
    return {};
}

double hit_level(char c) {
    return c == 'x' ? 1.0 : (c == 'o' ? 0.45 : 0.0);
}

// Plays one bar. A and B get the whole kit, a Break and the last Intro bar get only hat and shaker
// at half level, and an Outro gets at most one kick and crash at its start. Earlier Intro bars
// stay silent.
void play_drums(Mix& mix, const SongPlan& s, Rng& rng, int bar, Role role, bool last_bar,
                bool first_bar) {
    const DrumPattern p = pattern_for(s.drum_style);
    const double v = s.drum_level;
    const bool full = role == Role::A || role == Role::B;
    const bool light = role == Role::Break || (role == Role::Intro && last_bar);
    if (role == Role::Outro) {
        if (first_bar && s.drum_style != DrumStyle::Ambient) {
            mix.kick(time_of(s, bar, 0), v);
            mix.crash(time_of(s, bar, 0), v * 0.8);
        }
        return;
    }
    // Leaving here, before the step loop, also means that a silent bar draws nothing from the
    // shared generator.
    if (!full && !light) {
        return;
    }
    if (full && first_bar && role == Role::B && s.drum_style != DrumStyle::LofiSwing) {
        mix.crash(time_of(s, bar, 0), v * 0.8);
    }
    const bool snare_fill = full && last_bar && s.drum_style != DrumStyle::Ambient;
    for (int step = 0; step < 16; ++step) {
        const double t = time_of(s, bar, step);
        // Drawn once per step, even when nothing sounds, and shared by all hits on that step. A
        // bar that reaches this loop so uses 16 draws whatever its pattern; making the draw
        // conditional would shift the random choices of the parts that follow.
        const double human = 0.88 + 0.12 * rng.uniform();
        if (full) {
            if (hit_level(p.kick[step]) > 0) {
                mix.kick(t, v * hit_level(p.kick[step]) * human,
                         s.drum_style == DrumStyle::LofiSwing ? 0.8 : 1.0);
            }
            // In a fill the last four steps replace the written snare with a crescendo of 0.4,
            // 0.55, 0.7 and 0.85.
            const double snare =
                snare_fill && step >= 12 ? 0.4 + 0.15 * (step - 12) : hit_level(p.snare[step]);
            if (snare > 0) {
                mix.snare(t, v * snare * human, s.drum_style == DrumStyle::LofiSwing ? 0.6 : 1.0,
                          s.drum_style == DrumStyle::Synthwave ? 0.6 : 0.2);
            }
            if (hit_level(p.clap[step]) > 0) {
                mix.clap(t, v * hit_level(p.clap[step]) * human);
            }
            if (hit_level(p.rim[step]) > 0) {
                mix.rim(t, v * hit_level(p.rim[step]) * human);
            }
            if (hit_level(p.open[step]) > 0) {
                mix.hat(t, v * 0.8 * hit_level(p.open[step]) * human, true);
            }
        }
        // Halves the level on top of the pattern's own: a soft hat in a Break plays at 0.5 * 0.45
        // = 0.225 before the drum level and the random variation.
        const double level = light ? 0.5 : 1.0;
        if (hit_level(p.hat[step]) > 0) {
            mix.hat(t, v * level * hit_level(p.hat[step]) * human, false);
        }
        if (hit_level(p.shaker[step]) > 0) {
            mix.shaker(t, v * level * hit_level(p.shaker[step]) * human);
        }
    }
}

// The chord after this one matters only to the walking style, which leads into its root.
void play_bass(Mix& mix, const SongPlan& s, Rng& rng, int bar, Chord c, Chord next, Role role) {
    const double step = step_seconds(s);
    const int root = bass_note(s, c.degree);
    const double v = s.bass_level;
    // Outside the full sections the bass keeps out of the way: nothing in the Intro, and one root
    // held for 15 of the 16 steps in a Break or Outro.
    if (role == Role::Intro || role == Role::Break || role == Role::Outro) {
        if (role != Role::Intro) {
            mix.note(s.bass, time_of(s, bar, 0), step * 15, root, v * 0.8);
        }
        return;
    }
    switch (s.bass_style) {
        case BassStyle::Roots:
            // Each note stops half a step before the next begins (7.5 before 8, 13.5 before 14),
            // which leaves a small gap. The fifth on step 14 is a pickup into the next bar.
            mix.note(s.bass, time_of(s, bar, 0), step * 7.5, root, v);
            mix.note(s.bass, time_of(s, bar, 8), step * 5.5, root, v * 0.85);
            mix.note(s.bass, time_of(s, bar, 14), step * 1.5, bass_note(s, c.degree + 4), v * 0.6);
            break;
        case BassStyle::Pulse8:
            for (int k = 0; k < 8; ++k) {
                // The last eighth of the bar moves to the fifth, while the off-beat eighths play
                // at 0.8 so the beats stand out.
                const int note = (k == 7) ? bass_note(s, c.degree + 4) : root;
                mix.note(s.bass, time_of(s, bar, k * 2), step * 1.6, note, v * (k % 2 ? 0.8 : 1.0));
            }
            break;
        case BassStyle::Octaves:
            for (int k = 0; k < 8; ++k) {
                mix.note(s.bass, time_of(s, bar, k * 2), step * 1.4, root + (k % 2 ? 12 : 0),
                         v * (k % 2 ? 0.75 : 1.0));
            }
            break;
        case BassStyle::Walking: {
            // Root, two chord tones, then a chromatic step into the next root.
            const int target = bass_note(s, next.degree);
            const int third = bass_note(s, c.degree + 2), fifth = bass_note(s, c.degree + 4);
            // A braced list is evaluated from left to right, so the three draws happen in a fixed
            // order and the same seed gives the same line. With a next root of 40, the last note
            // is 39 or 41.
            const std::array<int, 4> line = {root, rng.chance(0.5) ? third : fifth,
                                             rng.chance(0.5) ? fifth : root + 12,
                                             target + (rng.chance(0.5) ? 1 : -1)};
            for (int k = 0; k < 4; ++k) {
                mix.note(s.bass, time_of(s, bar, k * 4), step * 3.4, line[k], v * (k ? 0.8 : 1.0));
            }
            break;
        }
        case BassStyle::Wobble: {
            // The LFO rate changes every half bar: that rhythm is the riff.
            static constexpr std::array<double, 8> kCyclesPerBeat = {1, 2, 1.5, 4, 1, 2, 3, 0.5};
            for (int half = 0; half < 2; ++half) {
                // The plan is const and its patch is shared by the whole song, so the rate is
                // changed on a copy.
                Patch p = s.bass;
                // Cycles per beat times beats per second gives hertz. The table holds eight half
                // bars, so the riff repeats every four bars: bar 1's second half picks index 3,
                // which is 4 cycles per beat, or 8 Hz at 120 bpm.
                p.wobble_rate =
                    kCyclesPerBeat[(bar * 2 + half) % kCyclesPerBeat.size()] * s.bpm / 60.0;
                const int note = (half == 1 && bar % 4 == 3) ? bass_note(s, c.degree + 4) : root;
                mix.note(p, time_of(s, bar, half * 8), step * 7.6, note, v);
            }
            break;
        }
        case BassStyle::Syncopated: {
            // Pairs of start step and length in steps. Each length reaches exactly to the next
            // start, as in 0 + 3 = 3 and 6 + 2 = 8, and the 0.4 taken off below separates the
            // notes.
            static constexpr std::array<std::pair<int, int>, 5> kHits = {
                {{0, 3}, {3, 3}, {6, 2}, {8, 3}, {11, 4}}};
            for (size_t k = 0; k < kHits.size(); ++k) {
                const int note = k == 4 ? bass_note(s, c.degree + 4) : (k == 2 ? root + 12 : root);
                mix.note(s.bass, time_of(s, bar, kHits[k].first), step * (kHits[k].second - 0.4),
                         note, v * (k == 0 ? 1.0 : 0.8));
            }
            break;
        }
    }
}

// The keys play in every role; the Intro is softer and the Outro replaces the style with a single
// chord.
void play_keys(Mix& mix, const SongPlan& s, Rng& rng, int bar, Chord c, Role role) {
    const double step = step_seconds(s);
    std::vector<int> notes = voicing(s, c, s.keys_low);
    const double v = s.keys_level * (role == Role::Intro ? 0.8 : 1.0);
    if (role == Role::Outro) {
        // One last rolled chord.
        for (size_t k = 0; k < notes.size(); ++k) {
            // Each note enters 60 ms after the one below it, since the voicing is sorted from low
            // to high.
            mix.note(s.keys, time_of(s, bar, 0) + k * 0.06, step * 12, notes[k], v * 0.8);
        }
        return;
    }
    // Arpeggios climb through the chord and on into the next octave.
    std::vector<int> arp = notes;
    // Reads from notes rather than arp, because growing a vector while looping over it would
    // invalidate the loop. A three-note chord becomes six entries.
    for (int n : notes) {
        arp.push_back(n + 12);
    }
    switch (s.keys_style) {
        case KeysStyle::Arp16:
        case KeysStyle::Arp8: {
            const int stride = s.keys_style == KeysStyle::Arp16 ? 1 : 2;
            static constexpr std::array<int, 8> kOrder = {0, 1, 2, 3, 4, 3, 2, 1};
            for (int k = 0; k * stride < 16; ++k) {
                // The figure rises over five entries and falls back in eight notes, so it runs
                // twice a bar in sixteenths and once in eighths. The modulo wraps the index when
                // the chord offers fewer than five entries.
                const int note = arp[kOrder[k % 8] % arp.size()];
                mix.note(s.keys, time_of(s, bar, k * stride), step * stride * 0.9, note,
                         v * (k % 4 == 0 ? 1.0 : 0.75));
            }
            break;
        }
        case KeysStyle::Stabs:
            for (int hit : {2, 6, 10, 14}) {
                for (int n : notes) {
                    // The level is shared among the notes, so a four-note chord is not louder in
                    // sum than a triad: three notes get two thirds of v each, four get half.
                    mix.note(s.keys, time_of(s, bar, hit), step * 1.2, n, v / notes.size() * 2.0);
                }
            }
            break;
        case KeysStyle::Broken: {
            static constexpr std::array<int, 6> kOrder = {0, 2, 1, 3, 2, 4};
            const std::array<int, 6> at = {0, 3, 6, 8, 11, 14};
            for (size_t k = 0; k < at.size(); ++k) {
                // Notes last four steps but start two or three steps apart, so neighbours overlap
                // and the broken chord blends together.
                mix.note(s.keys, time_of(s, bar, at[k]), step * 4, arp[kOrder[k] % arp.size()],
                         v * (k == 0 ? 1.0 : 0.7));
            }
            break;
        }
        case KeysStyle::LofiComp: {
            // A laid-back chord, rolled slightly, and a syncopated push later in the bar.
            const double roll = 0.025;
            for (size_t k = 0; k < notes.size(); ++k) {
                mix.note(s.keys, time_of(s, bar, 0) + k * roll, step * 6, notes[k], v * 0.6);
            }
            // Both places fall after the first chord's six steps. Step 7 is odd and so is delayed
            // by swing, while step 10 is not.
            const int push = rng.chance(0.5) ? 7 : 10;
            for (size_t k = 0; k < notes.size(); ++k) {
                mix.note(s.keys, time_of(s, bar, push) + k * roll, step * 4, notes[k], v * 0.45);
            }
            break;
        }
    }
}

// Holds the chord for the given number of bars as one long note per voice, so the Outro can
// sustain its tonic without striking it again at each bar line.
void play_pad(Mix& mix, const SongPlan& s, int bar, Chord c, int bars) {
    for (int n : voicing(s, c, s.pad_low)) {
        mix.note(s.pad, time_of(s, bar, 0), step_seconds(s) * 16 * bars, n, s.pad_level * 0.6);
    }
}

// Plays the part of a phrase that falls in one of its bars. Note steps count sixteenths from the
// start of the phrase, so step 37 belongs to phrase bar 2, at local step 5.
void play_lead(Mix& mix, const SongPlan& s, Rng& rng, const std::vector<MelodyNote>& phrase,
               int bar, int phrase_bar, bool harmony, double level) {
    const double step = step_seconds(s);
    for (const MelodyNote& n : phrase) {
        if (n.step / 16 != phrase_bar) {
            continue;
        }
        const int local = n.step % 16;
        // A note on the downbeat is never dropped, and the short circuit means it uses no draw
        // either. A dropped note takes its harmony with it.
        if (local != 0 && rng.chance(s.rest_chance)) {
            continue;
        }
        const double t = time_of(s, bar, local);
        const double v = s.lead_level * level * (local % 4 == 0 ? 1.0 : 0.85);
        mix.note(s.lead, t, step * n.length * 0.92, pitch_of(s, n.degree), v);
        if (harmony) {
            // Two scale degrees down is a third within the scale, so the second voice follows the
            // key instead of a fixed number of semitones.
            mix.note(s.lead, t, step * n.length * 0.92, pitch_of(s, n.degree - 2), v * 0.55);
        }
    }
}

}  // namespace

// The verse must hold at least one chord, and so must the chorus if the form has a B section: the
// progressions are indexed modulo their size, and the verse's first chord serves as the tonic.
std::vector<float> arrange(const SongPlan& s) {
    int total_bars = 0;
    for (const Section& sec : s.form) {
        total_bars += sec.bars;
    }
    // Four beats of 60 / bpm seconds: 2 seconds at 120 bpm.
    const double bar_seconds = 240.0 / s.bpm;
    const double tail = 2.5;  // room for the last chord and the reverb to ring out
    // The song's seed is split into separate streams for the mix, the playing and the melody, so
    // an extra random choice in the accompaniment leaves the composed tune unchanged.
    Mix mix(total_bars * bar_seconds + tail, s.bpm, seed_of(s.seed, 1));
    Rng rng(seed_of(s.seed, 2));
    Rng melody_rng(seed_of(s.seed, 3));
    // Both phrases draw from one generator, so composing the verse first is part of what the seed
    // means; swapping the two calls would change both tunes.
    const std::vector<MelodyNote> phrase_a = compose_phrase(melody_rng, s, s.verse);
    std::vector<MelodyNote> phrase_b = compose_phrase(melody_rng, s, s.chorus);
    for (MelodyNote& n : phrase_b) {
        n.degree += 1;  // the chorus sits a little higher
    }

    int bar = 0;
    int times_a = 0, times_b = 0;
    for (const Section& sec : s.form) {
        const bool is_b = sec.role == Role::B;
        const std::vector<Chord>& prog = is_b ? s.chorus : s.verse;
        // The postfix increment yields the count before this section, so the first A and the first
        // B each see 0 and later ones see more.
        const int seen = sec.role == Role::A ? times_a++ : (is_b ? times_b++ : 0);
        if (sec.role == Role::Outro) {
            const Chord tonic = s.verse.front();
            // One pad chord spans the whole Outro, while keys, bass and lead sound only at its
            // first bar.
            play_pad(mix, s, bar, tonic, sec.bars);
            play_keys(mix, s, rng, bar, tonic, Role::Outro);
            play_bass(mix, s, rng, bar, tonic, tonic, Role::Outro);
            mix.note(s.lead, time_of(s, bar, 0), step_seconds(s) * 12, pitch_of(s, 0),
                     s.lead_level * 0.8);
            for (int b = 0; b < sec.bars; ++b) {
                play_drums(mix, s, rng, bar + b, Role::Outro, b + 1 == sec.bars, b == 0);
            }
            // The continue below skips the loop that advances bar, so the whole section is counted
            // here.
            bar += sec.bars;
            continue;
        }
        for (int b = 0; b < sec.bars; ++b, ++bar) {
            const Chord c = prog[b % prog.size()];
            // In a section's last bar the bass leads towards the verse's first chord, whichever
            // section follows.
            const Chord next = b + 1 < sec.bars ? prog[(b + 1) % prog.size()] : s.verse.front();
            play_pad(mix, s, bar, c, 1);
            play_keys(mix, s, rng, bar, c, sec.role);
            play_bass(mix, s, rng, bar, c, next, sec.role);
            play_drums(mix, s, rng, bar, sec.role, b + 1 == sec.bars, b == 0);
            if (sec.role == Role::A || is_b) {
                // Repeats get a second voice a third below, so a return feels like a lift.
                const bool harmony = seen > 0 || b >= 4;
                // Phrases are four bars long, so b % 4 starts the phrase again at bar 4, which is
                // also where the harmony joins in a first A or B.
                play_lead(mix, s, rng, is_b ? phrase_b : phrase_a, bar, b % 4, harmony, 1.0);
            }
            if (sec.role == Role::Break && b + 1 == sec.bars) {
                mix.swell(time_of(s, bar, 0), bar_seconds, 0.5 * s.drum_level, 300, 4000);
            }
            // Counts bars over the whole song, not the section. Each swell lasts two bars and a
            // new one is due every two, so they follow one another without a gap until the Outro.
            if (s.waves && bar % 2 == 0) {
                mix.swell(time_of(s, bar, 0) + 0.2, bar_seconds * 2.0, 0.35, 250, 1600);
            }
        }
    }
    return mix.master(s.master);
}

}  // namespace kelvara::assetgen
