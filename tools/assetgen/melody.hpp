#pragma once

#include <vector>

#include "rng.hpp"
#include "song_plan.hpp"

namespace kelvara::assetgen {

struct MelodyNote {
    int step;    // sixteenths from the start of the phrase
    int length;  // in sixteenths
    int degree;
};

// Composes a four-bar phrase over a chord progression: a motif, an answer, the motif again
// as a sequence that follows the harmony, and a cadence that lands on the last chord.
std::vector<MelodyNote> compose_phrase(Rng& rng, const SongPlan& s, const std::vector<Chord>& prog);

}  // namespace kelvara::assetgen
