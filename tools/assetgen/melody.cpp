// Melodies are composed from a seeded generator as four-bar phrases that return whenever
// their section does, which gives each song a tune one can recognise.

#include "melody.hpp"

#include <array>
#include <cmath>
#include <utility>

namespace kelvara::assetgen {

namespace {

bool is_chord_tone(Chord c, int degree) {
    for (int d : chord_degrees(c)) {
        if (((degree - d) % 7 + 7) % 7 == 0) {
            return true;
        }
    }
    return false;
}

using Rhythm = std::vector<std::pair<int, int>>;  // (start, length) in sixteenths of a bar

const std::vector<Rhythm> kRhythms = {
    {{0, 4}, {4, 2}, {6, 2}, {8, 6}, {14, 2}},  {{0, 3}, {3, 3}, {6, 2}, {8, 4}, {12, 4}},
    {{0, 2}, {2, 2}, {4, 4}, {10, 2}, {12, 4}}, {{0, 6}, {6, 2}, {8, 8}},
    {{2, 2}, {4, 2}, {6, 4}, {10, 6}},          {{0, 4}, {4, 4}, {8, 4}, {12, 2}, {14, 2}},
    {{0, 2}, {3, 3}, {6, 2}, {8, 2}, {11, 5}},
};
const std::vector<Rhythm> kCadences = {
    {{0, 4}, {4, 4}, {8, 8}},
    {{0, 6}, {6, 2}, {8, 8}},
    {{0, 2}, {2, 2}, {4, 12}},
};

int nearest_chord_tone(Chord c, int degree, Rng& rng) {
    for (int d = 0; d < 4; ++d) {
        const bool up = is_chord_tone(c, degree + d), down = is_chord_tone(c, degree - d);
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

int melodic_step(Rng& rng, int degree, int centre) {
    // Mostly steps, some skips, the odd leap: the shape of a tune people can hum.
    static constexpr std::array<std::pair<int, double>, 7> kSteps = {
        {{-1, 0.3}, {1, 0.3}, {-2, 0.13}, {2, 0.13}, {0, 0.06}, {-3, 0.04}, {3, 0.04}}};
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
        step = -step;
    }
    return step;
}

}  // namespace

std::vector<MelodyNote> compose_phrase(Rng& rng, const SongPlan& s,
                                       const std::vector<Chord>& prog) {
    const Rhythm& motif = kRhythms[rng.below(static_cast<int>(kRhythms.size()))];
    const Rhythm* answer = &kRhythms[rng.below(static_cast<int>(kRhythms.size()))];
    if (answer == &motif) {
        answer = &kRhythms[(answer - kRhythms.data() + 1) % kRhythms.size()];
    }
    const Rhythm& cadence = kCadences[rng.below(static_cast<int>(kCadences.size()))];
    auto chord_at = [&](int bar) { return prog[bar % prog.size()]; };

    std::vector<MelodyNote> notes;
    int degree = nearest_chord_tone(chord_at(0), s.lead_centre, rng);
    auto walk = [&](int bar, const Rhythm& rhythm) {
        for (const auto& [start, length] : rhythm) {
            degree += melodic_step(rng, degree, s.lead_centre);
            if (start % 8 == 0) {
                degree = nearest_chord_tone(chord_at(bar), degree, rng);
            }
            notes.push_back({bar * 16 + start, length, degree});
        }
    };
    walk(0, motif);
    walk(1, *answer);
    // Bar three restates the motif as a sequence: same shape, moved with the harmony.
    int shift = chord_at(2).degree - chord_at(0).degree;
    shift = ((shift % 7) + 7) % 7;
    if (shift > 3) {
        shift -= 7;
    }
    // Of the octaves the restatement could sit in, take the one that stays in the tune's
    // range and starts near where the answer ended.
    const size_t motif_count = motif.size();
    double motif_mean = 0.0;
    for (size_t i = 0; i < motif_count; ++i) {
        motif_mean += notes[i].degree;
    }
    motif_mean /= static_cast<double>(motif_count);
    int best = shift;
    double best_cost = 1e9;
    for (int candidate : {shift - 7, shift, shift + 7}) {
        const double cost = std::abs(motif_mean + candidate - s.lead_centre) +
                            0.25 * std::abs(notes[0].degree + candidate - notes.back().degree);
        if (cost < best_cost) {
            best_cost = cost;
            best = candidate;
        }
    }
    shift = best;
    for (size_t i = 0; i < motif_count; ++i) {
        MelodyNote n = notes[i];
        n.step += 32;
        n.degree += shift;
        if (n.step % 8 == 0) {
            n.degree = nearest_chord_tone(chord_at(2), n.degree, rng);
        }
        notes.push_back(n);
    }
    degree = notes.back().degree;
    for (size_t i = 0; i < cadence.size(); ++i) {
        const auto& [start, length] = cadence[i];
        if (i + 1 == cadence.size()) {
            // Land on the chord's root or third for a settled phrase ending.
            const Chord c = chord_at(3);
            const int root = c.degree + 7 * floor_div(degree - c.degree + 3, 7);
            degree = rng.chance(0.6) ? root : nearest_chord_tone(c, degree, rng);
        } else {
            degree += melodic_step(rng, degree, s.lead_centre);
        }
        notes.push_back({48 + start, length, degree});
    }
    return notes;
}

}  // namespace kelvara::assetgen
