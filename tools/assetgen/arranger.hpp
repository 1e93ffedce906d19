#pragma once

#include <vector>

#include "song_plan.hpp"

namespace kelvara::assetgen {

// Plays the whole plan into a mix and returns the mastered mono signal.
std::vector<float> arrange(const SongPlan& s);

}  // namespace kelvara::assetgen
