#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "platform/frame_clock.hpp"
#include "platform/random.hpp"
#include "support/fake_platform.hpp"

namespace kelvara {
namespace {

using testing::FakePlatform;

TEST(FrameClock, AfterAStallTheScheduleStartsAgainInsteadOfRacingToCatchUp) {
    FakePlatform platform;
    FrameClock clock(platform);
    for (int frame = 0; frame < 3; ++frame) {
        clock.tick(60);
    }
    platform.now += 500;  // a frame that took half a second
    platform.waits.clear();
    for (int frame = 0; frame < 6; ++frame) {
        clock.tick(60);
    }
    // Every frame after the stall still waits its full share: none is skipped to catch up.
    for (std::uint32_t wait : platform.waits) {
        EXPECT_GE(wait, 16U);
        EXPECT_LE(wait, 17U);
    }
    EXPECT_EQ(platform.waits.size(), 6U);
}

TEST(FrameClock, AFrameThatTookPartOfItsShareWaitsOnlyForTheRest) {
    FakePlatform platform;
    FrameClock clock(platform);
    clock.tick(60);
    platform.now += 10;
    platform.waits.clear();
    clock.tick(60);
    ASSERT_EQ(platform.waits.size(), 1U);
    EXPECT_EQ(platform.waits[0], 7U);  // due at 33.3 ms, now at 26 ms
}

TEST(FrameClock, EachWaitAimsAtTheFramesDueMomentWithItsFraction) {
    FakePlatform platform;
    FrameClock clock(platform);
    for (int frame = 0; frame < 3; ++frame) {
        clock.tick(60);
        platform.now += 2;  // a frame's work
    }
    ASSERT_EQ(platform.dues.size(), 3U);
    EXPECT_DOUBLE_EQ(platform.dues[0], 1000.0 / 60);
    EXPECT_DOUBLE_EQ(platform.dues[1], 2000.0 / 60);
    EXPECT_DOUBLE_EQ(platform.dues[2], 3000.0 / 60);
}

TEST(Random, RangesIncludeBothEndsAndNothingOutside) {
    Random random(7);
    std::set<int> seen;
    for (int draw = 0; draw < 2000; ++draw) {
        const int value = random.range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 3);
        seen.insert(value);
    }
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
