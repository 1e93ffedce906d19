/*
 * Checks how Animation counts updates into frames and how reset clears that count.
 */
#include "entities/animate.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace kelvara {
namespace {

TEST(Animation, EachImageStaysForTheDelayAndTheCycleWraps) {
    struct Case {
        int updates;
        std::size_t frame;
        int timer;
    };
    // Fourteen images shown three updates each: a cycle of 42 updates.
    const std::vector<Case> cases{{0, 0, 0}, {2, 0, 2}, {3, 1, 0}, {41, 13, 2}, {42, 0, 0}};
    // A new animation per case counts from zero: 41 updates are 13 delays of 3 with 2 over, so
    // frame 13, timer 2.
    for (const Case& each : cases) {
        Animation animation(Animation::Frames(14), 3);
        for (int update = 0; update < each.updates; ++update) {
            animation.update();
        }
        EXPECT_EQ(animation.current_frame, each.frame) << each.updates << " updates";
        EXPECT_EQ(animation.frame_timer, each.timer) << each.updates << " updates";
    }
}

TEST(Animation, ResetStartsTheCycleAgain) {
    Animation animation(Animation::Frames(4), 1);
    // With a delay of 1, one update already leaves frame 0, giving reset something to undo.
    animation.update();
    animation.reset();
    EXPECT_EQ(animation.current_frame, 0U);
    EXPECT_EQ(animation.frame_timer, 0);
}

}  // namespace
}  // namespace kelvara
