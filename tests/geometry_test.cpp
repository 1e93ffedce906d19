/*
 * Pins down the whole-number arithmetic of Rect: how fractional positions round, which edges
 * belong to a rectangle and when two of them collide. The expected values are written out by hand,
 * with negative and odd numbers where rounding rules differ.
 */
#include "platform/geometry.hpp"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

// For 300.75 and width 175, the centre truncates to 300 and half the width floors to 87, so x is
// 213. The negative row tells truncation from flooring: -10.9 becomes -10, less 1 gives -11, where
// flooring would give -12.
TEST(Rect, CentringTruncatesTheCentreAndFloorsHalfTheSize) {
    struct Case {
        double cx, cy;
        int w, h;
        Rect expected;
    };
    const Case cases[] = {
        {300.75, 400, 175, 40, {213, 380, 175, 40}},
        {900, 220, 175, 40, {813, 200, 175, 40}},
        {-0.5, -10.9, 3, 3, {-1, -11, 3, 3}},
        {600, 314, 280, 50, {460, 289, 280, 50}},
    };
    for (const Case& c : cases) {
        const Rect rect = Rect::centered(c.cx, c.cy, c.w, c.h);
        EXPECT_EQ(rect, c.expected) << c.cx << "," << c.cy;
        EXPECT_EQ(rect.centerx(), trunc_to_int(c.cx));
    }
}

// C++'s own division rounds towards zero and would give -3 for -7 / 2.
TEST(Rect, FloorDivisionRoundsDownForNegativeNumbers) {
    EXPECT_EQ(floor_div(7, 2), 3);
    EXPECT_EQ(floor_div(-7, 2), -4);
    EXPECT_EQ(floor_div(-8, 2), -4);
}

TEST(Rect, SettingTheBottomMovesTheTop) {
    Rect rect{5, 0, 10, 30};
    // 700.9 truncates to 700, and 700 - 30 puts the top at 670.
    rect.set_bottom(700.9);
    EXPECT_EQ(rect.y, 670);
    EXPECT_EQ(rect.bottom(), 700);
}

TEST(Rect, PointsOnTheLeftAndTopEdgesAreInsideAndTheFarEdgesOutside) {
    const Rect rect{813, 200, 175, 40};
    EXPECT_TRUE(rect.contains({813, 200}));
    // The last pixel inside is 813 + 175 - 1 = 987 across and 200 + 40 - 1 = 239 down.
    EXPECT_TRUE(rect.contains({987, 239}));
    EXPECT_FALSE(rect.contains({988, 220}));
    EXPECT_FALSE(rect.contains({900, 240}));
    EXPECT_FALSE(rect.contains({812, 220}));
}

// The game's one contact rule: the player and every falling object meet through it.
TEST(Rect, OnlyOverlappingInteriorsCollide) {
    // Covers pixels 100 to 119 each way, so a box starting at 120 only touches it.
    const Rect ball{100, 100, 20, 20};
    struct Case {
        const char* other_is;
        Rect other;
        bool collides;
    };
    const Case cases[] = {
        {"on the right edge", {120, 100, 5, 5}, false},
        {"on the left edge", {95, 100, 5, 5}, false},
        {"on the bottom edge", {100, 120, 5, 5}, false},
        {"on the bottom right corner only", {120, 120, 5, 5}, false},
        {"on the top left corner only", {95, 95, 5, 5}, false},
        {"one pixel in at the bottom right", {119, 119, 5, 5}, true},
        {"one pixel in at the top left", {95, 95, 6, 6}, true},
        {"one pixel in from the top", {105, 80, 2, 21}, true},
        {"inside", {105, 105, 2, 2}, true},
        {"in the same place", {100, 100, 20, 20}, true},
        {"around it", {90, 90, 40, 40}, true},
        {"without width", {110, 110, 0, 5}, false},
        {"without height", {110, 110, 5, 0}, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.other_is);
        EXPECT_EQ(ball.collides(each.other), each.collides);
        // Asked both ways round, as the answer must not depend on which rectangle is asked.
        EXPECT_EQ(each.other.collides(ball), each.collides);
    }
    // An empty rectangle has no interior, so it does not collide even with its equal.
    EXPECT_FALSE((Rect{100, 100, 0, 0}).collides(Rect{100, 100, 0, 0}));
}

}  // namespace
}  // namespace kelvara
