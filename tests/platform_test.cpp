/*
 * Checks that the random source keeps its ranges inclusive at both ends and that one seed replays
 * the same shuffles, picks and numbers. The generators are seeded with fixed values, so the
 * results repeat from run to run.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "platform/random.hpp"

namespace kelvara {
namespace {

TEST(Random, RangesIncludeBothEndsAndNothingOutside) {
    Random random(7);
    std::set<int> seen;
    for (int draw = 0; draw < 2000; ++draw) {
        const int value = random.range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 3);
        seen.insert(value);
    }
    // With six possible values, 2000 draws miss a given one with a chance of about (5/6)^2000, so
    // both ends must turn up.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2, 3}));
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_THROW(random.range(1, 0), std::invalid_argument);
}

TEST(Random, TheSameSeedGivesTheSameGame) {
    auto draws = [](std::uint64_t seed) {
        Random random(seed);
        std::vector<int> values;
        std::vector<int> deck{1, 2, 3, 4, 5, 6, 7, 8};
        random.shuffle(deck);
        values.insert(values.end(), deck.begin(), deck.end());
        for (int draw = 0; draw < 20; ++draw) {
            values.push_back(random.range(0, 1000));
            values.push_back(random.choice(deck));
        }
        return values;
    };
    EXPECT_EQ(draws(42), draws(42));
    EXPECT_NE(draws(42), draws(43));
}

}  // namespace
}  // namespace kelvara
