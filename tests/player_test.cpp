/*
 * Drives the player's ball on a headless screen, one update at a time, and reads back its fields
 * and pixels. Much of it pins the order inside an update: the level check uses the width left by
 * the frame before, then a pending reducer and the shrink act, a power-up may expire, and the
 * image is rebuilt while the rect lags one image behind. Tests write the public fields directly
 * and set platform.now to control time, so a reordered step shows up as a changed number.
 */
#include "entities/player.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "entities/levelreducer.hpp"
#include "entities/powerup.hpp"
#include "platform/image.hpp"
#include "support/headless_screen.hpp"
#include "support/ink.hpp"

namespace kelvara {
namespace {

using testing::HeadlessScreen;
using testing::pixel;

// Reads the ball's own image, not the screen, so the colour of the last repaint can be checked
// without calling draw().
Color ball_centre(const Player& player) {
    return pixel(player.surface.get(), player.surface->w / 2, player.surface->h / 2);
}

class PlayerTest : public HeadlessScreen {
  protected:
    Player player{context};

    // A ball of that width far from its level's end, so updates only shrink it.
    void set_width(double width) {
        player.width = width;
        player.height = width;
        player.level_up_size = 100000;
    }
};

// Construction alone is checked here. The ball is centred on x 600 with its bottom on 700, which
// puts the rect at 600 - 5 = 595 and 700 - 10 = 690. The level-up size equals the starting width,
// so the very first update levels up.
TEST_F(PlayerTest, StartsAsATenPixelBallInTheMiddleOfTheGroundLine) {
    EXPECT_EQ(player.width, 10);
    EXPECT_EQ(player.height, 10);
    EXPECT_EQ(player.size, 10);
    EXPECT_EQ(player.rect, (Rect{595, 690, 10, 10}));
    EXPECT_EQ(player.rect.centerx(), 600);
    EXPECT_EQ(player.start, 600);
    EXPECT_EQ(player.speed, 5);
    EXPECT_TRUE(player.alive);
    EXPECT_EQ(player.current_level, 1);
    EXPECT_EQ(player.level_up_size, 10);
    EXPECT_EQ(player.snow_fall_threshold, 998);
    EXPECT_EQ(player.score, 0);
    EXPECT_FALSE(player.powerup);
    EXPECT_EQ(player.powerup_type, "");
    EXPECT_EQ(player.powerup_start_time, 0U);
    EXPECT_EQ(player.powerup_duration, 5000U);
    EXPECT_FALSE(player.reducer);
    EXPECT_EQ(player.reducer_type, "");
    EXPECT_EQ(player.reducer_start_time, 0U);
    EXPECT_EQ(player.color, kWhite);
    // No circle until the first update: the ball is a black square.
    EXPECT_EQ(ball_centre(player), kBlack);
}

// Width 10 reaches the level-up size of 10, so level 2 begins with size 2 * 10 and threshold 1000
// - 2 * 2. The shrink follows in the same update, 10 - 0.02 = 9.98, and the image is cut to 9
// whole pixels.
TEST_F(PlayerTest, FirstUpdateLevelsUpThenShrinksTheFreshBall) {
    player.update();
    EXPECT_EQ(player.current_level, 2);
    EXPECT_EQ(player.level_up_size, 20);
    EXPECT_EQ(player.snow_fall_threshold, 996);
    EXPECT_DOUBLE_EQ(player.shrink_rate, 0.02);
    EXPECT_DOUBLE_EQ(player.width, 9.98);
    EXPECT_DOUBLE_EQ(player.height, 9.98);
    EXPECT_DOUBLE_EQ(player.size, 9.98);
    EXPECT_EQ(player.surface->w, 9);
    EXPECT_EQ(player.surface->h, 9);
    EXPECT_EQ(ball_centre(player), kWhite);
    EXPECT_EQ(pixel(player.surface.get(), 0, 0), kBlack);
    EXPECT_EQ(player.rect.bottom(), 700);
    EXPECT_EQ(player.rect.centerx(), 600);
}

TEST_F(PlayerTest, ShrinkRateFollowsTheWidthBounds) {
    struct Case {
        double width;
        double rate;
    };
    // A bound belongs to the faster rate: 350 shrinks by 1, 349.99 by 0.9. The rate is picked from
    // the width before the shrink, so 350 loses a full 1 although it ends at 349.
    const std::vector<Case> cases{
        {1000, 1},  {350, 1},       {349.99, 0.9}, {325, 0.9},   {324.99, 0.8}, {300, 0.8},
        {275, 0.7}, {250, 0.6},     {225, 0.5},    {200, 0.4},   {175, 0.3},    {150, 0.2},
        {125, 0.1}, {124.99, 0.09}, {100, 0.09},   {75, 0.08},   {50, 0.07},    {49.99, 0.05},
        {40, 0.05}, {39.99, 0.02},  {10, 0.02},    {9.99, 0.01}, {2, 0.01},
    };
    for (const Case& each : cases) {
        set_width(each.width);
        player.update();
        EXPECT_DOUBLE_EQ(player.shrink_rate, each.rate) << "width " << each.width;
        EXPECT_DOUBLE_EQ(player.width, each.width - each.rate) << "width " << each.width;
    }
}

TEST_F(PlayerTest, WithoutCatchesTheBallMeltsAwayInAboutNineHundredUpdates) {
    int updates = 0;
    while (player.alive && updates < 2000) {
        player.update();
        ++updates;
        if (player.alive) {
            EXPECT_GE(player.width, 1);
        }
    }
    // The update that kills comes right after the one that brought the width down to 1.
    EXPECT_FALSE(player.alive);
    // The first update takes 10 to 9.98; from there steps of 0.01 need about 898 more to reach 1,
    // and one further update kills, some 900 in all. The margin leaves room for rounding in the
    // repeated subtraction.
    EXPECT_GE(updates, 898);
    EXPECT_LE(updates, 902);
    EXPECT_EQ(player.width, 1);
    EXPECT_EQ(player.surface->w, 1);
}

// 1.005 - 0.01 would give 0.995, so the width is held at 1. Death is decided from the width an
// update finds on entry, hence the extra update.
TEST_F(PlayerTest, AWidthJustAboveOneShrinksToOneAndLivesOneMoreUpdate) {
    set_width(1.005);
    player.update();
    EXPECT_TRUE(player.alive);
    EXPECT_EQ(player.width, 1);
    player.update();
    EXPECT_FALSE(player.alive);
    EXPECT_EQ(player.width, 1);
}

TEST_F(PlayerTest, ACatchBeforeTheNextUpdateSavesABallShrunkToOne) {
    set_width(1.005);
    player.update();
    player.width += 3;
    player.height += 3;
    // The kill test sees the width after the catch, 1 + 3 = 4, so the ball lives on and shrinks by
    // the usual 0.01.
    player.update();
    EXPECT_TRUE(player.alive);
    EXPECT_DOUBLE_EQ(player.width, 3.99);
}

TEST_F(PlayerTest, EachPowerupKindSetsItsShrinkRateAndColourWhileActive) {
    struct Case {
        std::string_view kind;
        double rate;
        Color color;
    };
    // The ordinary rate at width 60 is 0.07. Anti-shrink replaces it with 0, and grow-small with a
    // negative rate, so subtracting it widens the ball to 60.02. Absorb-rock gives the same 0.07,
    // so here its colour alone tells it apart.
    const std::vector<Case> cases{
        {powerup_kind::anti_shrink, 0, {0, 255, 22}},
        {powerup_kind::grow_small, -0.02, {255, 255, 0}},
        {powerup_kind::absorb_rock, 0.07, {22, 0, 255}},
    };
    for (const Case& each : cases) {
        set_width(60);
        player.powerup = true;
        player.powerup_type = std::string(each.kind);
        player.powerup_start_time = platform.now;
        player.update();
        EXPECT_TRUE(player.powerup) << each.kind;
        EXPECT_DOUBLE_EQ(player.shrink_rate, each.rate) << each.kind;
        EXPECT_DOUBLE_EQ(player.width, 60 - each.rate) << each.kind;
        EXPECT_EQ(player.color, each.color) << each.kind;
        EXPECT_EQ(ball_centre(player), each.color) << each.kind;
    }
}

TEST_F(PlayerTest, APowerupEndsExactlyAtItsDurationWithItsRateStillInForce) {
    struct Case {
        std::string_view kind;
        double rate;
    };
    for (const Case& each :
         std::vector<Case>{{powerup_kind::anti_shrink, 0}, {powerup_kind::grow_small, -0.02}}) {
        set_width(60);
        player.powerup = true;
        player.powerup_type = std::string(each.kind);
        player.powerup_start_time = 1000;

        platform.now = 5999;
        player.update();
        EXPECT_TRUE(player.powerup) << each.kind;
        EXPECT_NE(ball_centre(player), kWhite) << each.kind;

        // Elapsed time is now 5000, and reaching the duration is enough to expire. The rate was
        // chosen before the expiry, so the width moves by the power-up's rate a second time, while
        // the image is painted afterwards and is already white.
        platform.now = 6000;
        player.update();
        EXPECT_FALSE(player.powerup) << each.kind;
        EXPECT_DOUBLE_EQ(player.shrink_rate, each.rate) << each.kind;
        EXPECT_DOUBLE_EQ(player.width, 60 - 2 * each.rate) << each.kind;
        EXPECT_EQ(player.color, kWhite) << each.kind;
        EXPECT_EQ(ball_centre(player), kWhite) << each.kind;

        // The width rule is back in force from this update: about 60 lies between 50 and 75, which
        // gives 0.07.
        player.update();
        EXPECT_DOUBLE_EQ(player.shrink_rate, 0.07) << each.kind;
    }
}

TEST_F(PlayerTest, GrowingIntoTheLevelUpSizeEndsThePowerup) {
    player.width = 19.99;
    player.height = 19.99;
    player.level_up_size = 20;
    player.powerup = true;
    player.powerup_type = std::string(powerup_kind::grow_small);
    // The level check sees 19.99 before the growth of 0.02 is applied, so arriving at 20.01 has no
    // effect until the next update.
    player.update();
    EXPECT_DOUBLE_EQ(player.width, 20.01);
    EXPECT_TRUE(player.powerup);

    // Now 20.01 passes 20: the width goes back to 10 and the power-up ends before the rate is
    // chosen, so the ball shrinks at the ordinary 0.02 to 9.98.
    player.update();
    EXPECT_FALSE(player.powerup);
    EXPECT_EQ(player.current_level, 2);
    EXPECT_DOUBLE_EQ(player.width, 9.98);
    EXPECT_EQ(ball_centre(player), kWhite);
}

// An unmatched kind overrides neither rate nor colour, but the timer ignores the kind: started at
// 0, it has run its 5000 by the second update.
TEST_F(PlayerTest, AnUnknownPowerupKindChangesNothingButStillExpires) {
    set_width(60);
    player.powerup = true;
    player.powerup_type = "sparkle";
    player.powerup_start_time = 0;
    player.update();
    EXPECT_DOUBLE_EQ(player.shrink_rate, 0.07);
    EXPECT_EQ(player.color, kWhite);
    platform.now = 5000;
    player.update();
    EXPECT_FALSE(player.powerup);
}

TEST_F(PlayerTest, PowerupDurationRisesWithTheScore) {
    struct Case {
        int score;
        std::uint32_t duration;
    };
    // A step begins exactly at its score: 9999 still gives 5000, 10000 gives 6000. The duration is
    // worked out in update(), not when the score is set, so one update must run before it is read.
    const std::vector<Case> cases{{0, 5000},      {9999, 5000},   {10000, 6000},  {19999, 6000},
                                  {20000, 6500},  {49999, 6500},  {50000, 6870},  {99999, 6870},
                                  {100000, 7500}, {174999, 7500}, {175000, 8000}, {2000000, 8000}};
    for (const Case& each : cases) {
        Player fresh(context);
        fresh.score = each.score;
        fresh.update();
        EXPECT_EQ(fresh.powerup_duration, each.duration) << "score " << each.score;
    }
}

TEST_F(PlayerTest, EachReducerLowersTheLevelUpSizeOnce) {
    struct Case {
        std::string_view kind;
        int cut;
    };
    const std::vector<Case> cases{{level_reducer_kind::twenty, 20},
                                  {level_reducer_kind::fifty, 50},
                                  {level_reducer_kind::seventy, 70}};
    for (const Case& each : cases) {
        set_width(60);
        player.level_up_size = 160;
        player.reducer = true;
        player.reducer_type = std::string(each.kind);
        player.update();
        EXPECT_EQ(player.level_up_size, 160 - each.cut) << each.kind;
        EXPECT_FALSE(player.reducer) << each.kind;
        // The flag was cleared when the cut was made, so this update finds nothing pending. The
        // width of about 60 stays below even the lowest result, 160 - 70 = 90, so no level-up
        // rewrites the size in between.
        player.update();
        EXPECT_EQ(player.level_up_size, 160 - each.cut) << each.kind;
    }
}

TEST_F(PlayerTest, TwoReducersInARowLowerTheSizeTwice) {
    set_width(60);
    player.level_up_size = 160;
    // A cut is taken from the current size, not from the level's full size: 160 - 20 = 140, then
    // 140 - 20 = 120. Raising the flag again is what arms the second cut.
    for (int expected : {140, 120}) {
        player.reducer = true;
        player.reducer_type = std::string(level_reducer_kind::twenty);
        player.update();
        EXPECT_EQ(player.level_up_size, expected);
    }
}

TEST_F(PlayerTest, AReducerBelowZeroLevelsUpAtTheNextCheckWhateverTheWidth) {
    player.current_level = 2;
    player.level_up_size = 20;
    player.width = 15;
    player.height = 15;
    player.reducer = true;
    player.reducer_type = std::string(level_reducer_kind::fifty);
    // The level check comes before the reducer, so it compares 15 with 20 and stays on level 2;
    // after that the cut makes 20 - 50 = -30.
    player.update();
    EXPECT_EQ(player.level_up_size, -30);
    EXPECT_EQ(player.current_level, 2);

    // A width of about 15 passes -30 at once. The next size is computed from the new level alone,
    // 3 * 10 = 30, so the negative remainder is not carried over.
    EXPECT_TRUE(player.check_level_up());
    EXPECT_EQ(player.current_level, 3);
    EXPECT_EQ(player.level_up_size, 30);
    EXPECT_EQ(player.snow_fall_threshold, 994);
    EXPECT_EQ(player.width, 10);
}

// The flag is cleared together with a recognised cut, so an unmatched kind leaves it raised after
// the update.
TEST_F(PlayerTest, AnUnknownReducerKindStaysPendingAndChangesNothing) {
    set_width(60);
    player.reducer = true;
    player.reducer_type = "level_reducer_ninety";
    player.update();
    EXPECT_TRUE(player.reducer);
    EXPECT_EQ(player.level_up_size, 100000);
}

TEST_F(PlayerTest, CheckLevelUpRisesOneLevelFromWhateverLevelIsSet) {
    player.current_level = 16;  // as the debug key sets it
    player.width = 500;
    player.height = 500;
    player.powerup = true;
    // Width 500 exceeds the sizes of many levels, yet one check rises by a single level and puts
    // the ball back to 10. The new values follow from level 17: 17 * 10 = 170 and 1000 - 2 * 17 =
    // 966.
    EXPECT_TRUE(player.check_level_up());
    EXPECT_EQ(player.current_level, 17);
    EXPECT_EQ(player.level_up_size, 170);
    EXPECT_EQ(player.snow_fall_threshold, 966);
    EXPECT_EQ(player.width, 10);
    EXPECT_EQ(player.height, 10);
    EXPECT_FALSE(player.powerup);

    player.width = 169.99;
    EXPECT_FALSE(player.check_level_up());
    EXPECT_EQ(player.current_level, 17);
}

TEST(PlayerFormulas, LevelUpSizeAndSnowFallThresholdByLevel) {
    struct Case {
        int level;
        int level_up_size;
        int snow_fall_threshold;
    };
    // The size is ten times the level. The threshold is 1000 - 2 * level with a floor of 200,
    // reached at level 400; level 401 would give 198 and is held at 200.
    const std::vector<Case> cases{{1, 10, 998},     {2, 20, 996},      {16, 160, 968},
                                  {31, 310, 938},   {51, 510, 898},    {400, 4000, 200},
                                  {401, 4010, 200}, {1000, 10000, 200}};
    for (const Case& each : cases) {
        EXPECT_EQ(Player::calculate_level_up_size(each.level), each.level_up_size) << each.level;
        EXPECT_EQ(Player::calculate_snow_fall_threshold(each.level), each.snow_fall_threshold)
            << each.level;
    }
}

TEST_F(PlayerTest, ScaleCompoundsAndCutsToWholePixels) {
    screen.resize(600, 400);
    // The factor applies to the current size, not the starting one, so a repeated call halves
    // again: 10 to 5, then 2.5 cut to 2.
    player.scale();
    EXPECT_EQ(player.width, 5);
    EXPECT_EQ(player.height, 5);
    player.scale();
    EXPECT_EQ(player.width, 2);
    EXPECT_EQ(player.height, 2);

    // As reset and a first update use it: against the base size, cut to whole pixels.
    screen.resize(1200, 800);
    // The factor is 1 at the base size, yet the fraction is still cut off: 57.83 becomes 57.
    player.width = 57.83;
    player.height = 57.83;
    player.scale();
    EXPECT_EQ(player.width, 57);
    EXPECT_EQ(player.height, 57);
}

// Unlike scale(), this keeps fractions and applies the width ratio to the height too, so the ball
// stays round: 57.83 * 900 / 1200 = 43.3725. An old width of 0 offers no ratio and leaves the size
// alone.
TEST_F(PlayerTest, FollowingTheWindowWidthScalesBothSidesByOneUncutFactor) {
    struct Case {
        int old_width;
        int new_width;
        double width;
        double height;
    };
    // A resize at the same width (the height alone, or the base size again) cuts nothing.
    const std::vector<Case> cases{{1200, 1200, 57.83, 57.83},
                                  {1200, 900, 43.3725, 43.3725},
                                  {900, 1200, 77.106666666666669, 77.106666666666669},
                                  {1200, 1, 57.83 / 1200, 57.83 / 1200},
                                  {0, 900, 57.83, 57.83}};
    for (const Case& each : cases) {
        player.width = 57.83;
        player.height = 57.83;
        player.follow_window_width(each.old_width, each.new_width);
        EXPECT_DOUBLE_EQ(player.width, each.width) << each.old_width << " to " << each.new_width;
        EXPECT_DOUBLE_EQ(player.height, each.height) << each.old_width << " to " << each.new_width;
    }
}

TEST_F(PlayerTest, AWiderWindowScalesAgainInTheNextUpdate) {
    screen.resize(1800, 800);
    // Here the sides have separate factors, 1800 / 1200 = 1.5 and 800 / 800 = 1, so 10 x 10
    // becomes 15 x 10.
    player.scale();
    EXPECT_EQ(player.width, 15);
    EXPECT_EQ(player.height, 10);

    // The update scales the unequal sides once more (width 22), which reaches this threshold.
    player.level_up_size = 20;
    // Scaling precedes the level check: 15 * 1.5 = 22.5 is cut to 22 and passes 20. The level-up
    // makes both sides 10 again before the shrink.
    player.update();
    EXPECT_EQ(player.current_level, 2);
    EXPECT_DOUBLE_EQ(player.width, 9.98);
    EXPECT_DOUBLE_EQ(player.height, 9.98);
}

TEST_F(PlayerTest, ResetPutsTheBallBackForTheCurrentWindowAndKeepsPowerupHistory) {
    screen.resize(601, 400);
    player.update();
    player.score = 30000;
    player.update();
    player.powerup = true;
    player.powerup_type = std::string(powerup_kind::absorb_rock);
    player.powerup_start_time = 77;
    player.reducer = true;
    player.reducer_type = std::string(level_reducer_kind::fifty);
    player.alive = false;

    // The score of 30000 raised the duration to 6500 in the last update. Reset zeroes the score
    // but does not recompute the duration, so the old value remains until another update.
    player.reset();
    // Scaled to the half-sized window right away.
    EXPECT_EQ(player.width, 5);
    EXPECT_EQ(player.height, 5);
    // Half of 601 is cut to 300. The ground line lies 100 above the window's bottom, 400 - 100 =
    // 300, and the rect keeps its unscaled 10 x 10 above it.
    EXPECT_EQ(player.start, 300);
    EXPECT_EQ(player.rect, (Rect{295, 290, 10, 10}));
    EXPECT_TRUE(player.alive);
    EXPECT_FALSE(player.powerup);
    EXPECT_FALSE(player.reducer);
    EXPECT_EQ(player.current_level, 1);
    EXPECT_EQ(player.level_up_size, 10);
    EXPECT_EQ(player.score, 0);
    EXPECT_EQ(player.powerup_duration, 6500U);
    EXPECT_EQ(player.powerup_type, powerup_kind::absorb_rock);
    EXPECT_EQ(player.powerup_start_time, 77U);
    EXPECT_EQ(player.reducer_type, level_reducer_kind::fifty);
}

TEST_F(PlayerTest, TheRectTakesTheSizeOfThePreviousImage) {
    player.update();  // level-up; image 9 x 9, rect still 10 x 10
    EXPECT_EQ(player.rect, (Rect{595, 690, 10, 10}));
    player.update();
    EXPECT_EQ(player.rect, (Rect{596, 691, 9, 9}));

    // A catch: the next update builds a 29-pixel ball but keeps the 9-pixel rect, so for one
    // frame the ball reaches below the ground line.
    player.level_up_size = 100;
    player.width += 20;
    player.height += 20;
    player.update();
    EXPECT_EQ(player.surface->w, 29);
    EXPECT_EQ(player.rect, (Rect{596, 691, 9, 9}));
    player.update();
    // The rect catches up with the 29-pixel image, keeping its centre and bottom: 600 - 14 = 586
    // and 700 - 29 = 671.
    EXPECT_EQ(player.rect, (Rect{586, 671, 29, 29}));
    EXPECT_EQ(player.rect.bottom(), 700);
}

TEST_F(PlayerTest, HeldKeysMoveTheBallWithoutBounds) {
    struct Case {
        std::set<SDL_Scancode> keys;
        int centerx;
    };
    // 200 frames at speed 5 make 1000 pixels, so 600 becomes -400 or 1600, both beyond a
    // 1200-pixel window. The letter and arrow for one direction count once together, and opposite
    // directions cancel out.
    const std::vector<Case> cases{{{SDL_SCANCODE_A}, -400},
                                  {{SDL_SCANCODE_D}, 1600},
                                  {{SDL_SCANCODE_A, SDL_SCANCODE_D}, 600},
                                  {{}, 600},
                                  {{SDL_SCANCODE_LEFT}, -400},
                                  {{SDL_SCANCODE_RIGHT}, 1600},
                                  {{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, 600},
                                  {{SDL_SCANCODE_A, SDL_SCANCODE_RIGHT}, 600},
                                  {{SDL_SCANCODE_LEFT, SDL_SCANCODE_A}, -400},
                                  {{SDL_SCANCODE_S, SDL_SCANCODE_W, SDL_SCANCODE_UP}, 600}};
    for (const Case& each : cases) {
        Player moving(context);
        platform.held_keys = each.keys;
        for (int frame = 0; frame < 200; ++frame) {
            moving.handle_input();
        }
        EXPECT_EQ(moving.rect.centerx(), each.centerx) << each.keys.size() << " keys";
        EXPECT_EQ(moving.rect.bottom(), 700);
    }
}

TEST_F(PlayerTest, DrawBlitsTheImageBeforePaintingItsCircleAgain) {
    player.update();
    fill(screen.draw_target(), kBlack);
    // After one update the image is 9 x 9 and is drawn from the rect's top-left corner, so its
    // middle lies 4 pixels in.
    const Point centre{player.rect.x + 4, player.rect.y + 4};

    player.draw();
    EXPECT_EQ(pixel(screen.surface(), centre.x, centre.y), kWhite);

    // Drawn again without an update, as the tutorial's prompts do: now the repainted circle
    // shows.
    player.color = Color{0, 255, 22};
    // The screen gets the image as it was, still white; the new colour is painted into the image
    // after that copy and waits for the next draw.
    player.draw();
    EXPECT_EQ(pixel(screen.surface(), centre.x, centre.y), kWhite);
    player.draw();
    EXPECT_EQ(pixel(screen.surface(), centre.x, centre.y), (Color{0, 255, 22}));
}

}  // namespace
}  // namespace kelvara
