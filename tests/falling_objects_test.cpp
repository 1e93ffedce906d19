/*
 * Checks how snowflakes, rocks, power-ups and level reducers spawn, fall, come back above the
 * window and draw themselves. Spawns are random, so the tests either gather many of them and
 * compare the extremes, or write position and speed straight into an object to make one update
 * predictable. Two templates serve the different types through the members they share. Drawing
 * tests move the rect by hand, draw onto the headless screen and read single pixels back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "entities/levelreducer.hpp"
#include "entities/powerup.hpp"
#include "entities/rocks.hpp"
#include "entities/snow.hpp"
#include "platform/image.hpp"
#include "support/headless_screen.hpp"
#include "support/ink.hpp"

namespace kelvara {
namespace {

using testing::HeadlessScreen;
using testing::pixel;

using FallingObjectsTest = HeadlessScreen;

// The limits start inverted, so the first spawn replaces both ends. With no spawns at all the
// minimum would stay above the maximum.
struct SpawnSpread {
    int min_x = INT_MAX;
    int max_x = INT_MIN;
    double min_y = 1e9;
    double max_y = -1e9;
};

template <class Object>
SpawnSpread spread_of(Object& object, int spawns) {
    SpawnSpread spread;
    for (int spawn = 0; spawn < spawns; ++spawn) {
        // Resetting before reading means the position given by the constructor is not counted. The
        // object is left at its last spawn.
        object.reset();
        spread.min_x = std::min(spread.min_x, object.x);
        spread.max_x = std::max(spread.max_x, object.x);
        spread.min_y = std::min(spread.min_y, object.y);
        spread.max_y = std::max(spread.max_y, object.y);
    }
    return spread;
}

// Lets the object fall onto its recycle line, then one step past it.
template <class Object, class Update>
void expect_recycled_only_past(Object& object, int line, Update update) {
    object.speed = 10;
    object.y = line - 10;
    update();
    EXPECT_EQ(object.y, line);
    EXPECT_EQ(object.rect.y, line);
    update();
    EXPECT_LT(object.y, 0);
}

TEST_F(FallingObjectsTest, SpawnsKeepWithinTheirRangesAndNarrowWindowsStayAtTheLeftEdge) {
    struct Row {
        std::string name;
        SpawnSpread spread;
        int max_x;
        int min_y;
        int max_y;
    };
    // The second window is narrower than some of the objects. There an anti_shrink 7 wide may
    // start at 0 to 3, while absorb_rock (10 - 15) and the reducer (10 - 40) would get a negative
    // limit, which is held at 0.
    for (int width : {1200, 10}) {
        screen.resize(width, 800);
        Snow snow(context);
        Rock rock(context);
        Powerup anti_shrink(context, powerup_kind::anti_shrink);
        Powerup grow_small(context, powerup_kind::grow_small);
        Powerup absorb_rock(context, powerup_kind::absorb_rock);
        LevelReducer reducer(context, level_reducer_kind::twenty);
        const int spawns = 400;
        // Snow and rocks may start at x equal to the window's width, but the others keep their
        // whole width inside it. The upper limit for a power-up or reducer is minus its own size,
        // so it starts entirely above the window.
        const std::vector<Row> rows{
            {"snow", spread_of(snow, spawns), width, -600, 0},
            {"rock", spread_of(rock, spawns), width, -600, -200},
            {"anti_shrink", spread_of(anti_shrink, spawns), std::max(0, width - 7), -600, -7},
            {"grow_small", spread_of(grow_small, spawns), std::max(0, width - 3), -600, -3},
            {"absorb_rock", spread_of(absorb_rock, spawns), std::max(0, width - 15), -600, -15},
            {"reducer", spread_of(reducer, spawns), std::max(0, width - 40), -800, -40},
        };
        for (const Row& row : rows) {
            const std::string where = row.name + " in a window " + std::to_string(width) + " wide";
            EXPECT_GE(row.spread.min_x, 0) << where;
            EXPECT_LE(row.spread.max_x, row.max_x) << where;
            EXPECT_GE(row.spread.min_y, row.min_y) << where;
            EXPECT_LE(row.spread.max_y, row.max_y) << where;
            // In the wide window 400 spawns need not touch either end of some 1200 places, so only
            // the limits are checked there.
            if (width == 10) {
                // Few places: every one of them comes up, the left edge included.
                EXPECT_EQ(row.spread.min_x, 0) << where;
                EXPECT_EQ(row.spread.max_x, row.max_x) << where;
            }
        }
    }
}

TEST_F(FallingObjectsTest, RecycleLinesAreStrict) {
    Snow snow(context);
    expect_recycled_only_past(snow, 700, [&] { snow.update(1); });
    Rock rock(context);
    expect_recycled_only_past(rock, 700, [&] { rock.update(); });
    LevelReducer reducer(context, level_reducer_kind::seventy);
    expect_recycled_only_past(reducer, 700, [&] { reducer.update(); });
    // A power-up falls past the ground line and only comes back once it leaves the window.
    for (std::string_view kind :
         {powerup_kind::anti_shrink, powerup_kind::grow_small, powerup_kind::absorb_rock}) {
        Powerup powerup(context, kind);
        expect_recycled_only_past(powerup, 800, [&] { powerup.update(); });
    }
}

// At height 500 the ground line lies 100 above the bottom, so a rock turns back past 400, while a
// power-up falls on to 500, the bottom itself.
TEST_F(FallingObjectsTest, RecycleLinesFollowTheWindowHeight) {
    screen.resize(1200, 500);
    Rock rock(context);
    expect_recycled_only_past(rock, 400, [&] { rock.update(); });
    Powerup powerup(context, powerup_kind::grow_small);
    expect_recycled_only_past(powerup, 500, [&] { powerup.update(); });
}

TEST_F(FallingObjectsTest, ASnowflakeRectStaysAtTheTopLeftCornerUntilItsFirstUpdate) {
    Snow snow(context);
    const double spawn_y = snow.y;
    EXPECT_EQ(snow.rect, (Rect{0, 0, snow.size, snow.size}));
    EXPECT_EQ(snow.speed, 0.01);
    EXPECT_EQ(snow.current_level, 1);

    snow.update(1);
    // At level 1 the first update adds 0.03 to the starting 0.01, and the flake then moves by the
    // new speed. From -600 it would reach -599.96, giving a rect top of -599.
    EXPECT_DOUBLE_EQ(snow.speed, 0.04);
    EXPECT_DOUBLE_EQ(snow.y, spawn_y + 0.04);
    EXPECT_EQ(snow.rect, (Rect{snow.x, trunc_to_int(spawn_y + 0.04), snow.size, snow.size}));

    // Resetting puts the rect back in the corner even though the update had moved it. The size is
    // read again because a reset may change it.
    snow.reset();
    EXPECT_EQ(snow.rect, (Rect{0, 0, snow.size, snow.size}));
}

TEST_F(FallingObjectsTest, SnowflakeSizesFollowTheLevelOfTheLastUpdate) {
    std::set<int> new_sizes;
    for (int flake = 0; flake < 300; ++flake) {
        new_sizes.insert(Snow(context).size);
    }
    // A set is sorted, so its first and last entries are the smallest and largest size seen. The
    // range 1 to 10 is the rule level + 9 at level 1.
    EXPECT_EQ(*new_sizes.begin(), 1);
    EXPECT_EQ(*new_sizes.rbegin(), 10);

    // Recycled past the ground line by an update, the flake takes that update's level; reset
    // after a catch, the level of its last update. Every case is a new flake's first update,
    // so no earlier update can have brought the level.
    for (const int level : {5, 20}) {
        SCOPED_TRACE(level);
        std::set<int> recycled_sizes;
        std::set<int> caught_sizes;
        for (int flake = 0; flake < 300; ++flake) {
            Snow recycled(context);
            // One pixel past the ground line at 700, so the very next update recycles the flake.
            recycled.y = 701;
            recycled.update(level);
            ASSERT_LE(recycled.y, 0);  // back above the window
            recycled_sizes.insert(recycled.size);
            // The picture has to be made anew with the size, or the flake would be drawn at its
            // old width.
            EXPECT_EQ(recycled.surface->w, recycled.size);
            Snow caught(context);
            // This flake is still near its spawn height, so the update only moves it and notes the
            // level, and the reset that follows is what picks the new size.
            caught.update(level);
            caught.reset();
            caught_sizes.insert(caught.size);
        }
        EXPECT_EQ(*recycled_sizes.begin(), 1);
        EXPECT_EQ(*recycled_sizes.rbegin(), level + 9);
        EXPECT_EQ(*caught_sizes.begin(), 1);
        EXPECT_EQ(*caught_sizes.rbegin(), level + 9);
    }
}

TEST_F(FallingObjectsTest, ASnowflakeShowsBlackFirstAndItsWhiteDiscFromTheSecondDraw) {
    struct Case {
        int size;
        Color second_look;
    };
    // A one-pixel flake has a disc of radius 0, so it stays black.
    for (const Case& each : std::vector<Case>{{7, kWhite}, {1, kBlack}}) {
        Snow snow(context);
        // Size can't be set by itself without leaving the picture behind, so the flake is reset
        // until chance gives the wanted one. This ends only because 1 and 7 both lie within a new
        // flake's 1 to 10.
        while (snow.size != each.size) {
            snow.reset();
        }
        snow.rect.set_topleft(100, 100);
        // The dark blue differs from both black and white, so reading black after the first draw
        // proves that the flake was drawn.
        fill(screen.draw_target(), Color{0, 0, 90});
        const int middle = 100 + each.size / 2;
        snow.draw();
        EXPECT_EQ(pixel(screen.surface(), middle, middle), kBlack) << each.size;
        snow.draw();
        EXPECT_EQ(pixel(screen.surface(), middle, middle), each.second_look) << each.size;
    }
}

TEST_F(FallingObjectsTest, ARockSpeedsUpByATenthUntilItPassesTen) {
    Rock rock(context);
    rock.y = -600;
    rock.update();
    // The speed grows before the move; the top is cut toward zero to whole pixels.
    EXPECT_DOUBLE_EQ(rock.y, -599.9);
    EXPECT_EQ(rock.rect.y, -599);
    // The first update is already done, so counting goes on from 2. All 120 updates cover about
    // 505 + 20 * 10.1 = 707 pixels, taking the rock from -600 to about 107, well short of the
    // ground line, where recycling would set its speed to 0.
    for (int updates = 2; updates <= 120; ++updates) {
        rock.update();
        // A hundred additions of 0.1 in floating point end a hair below 10, so one more step is
        // taken, to 10.1, and the speed stays there.
        const double expected = updates <= 100 ? 0.1 * updates : 10.1;
        EXPECT_NEAR(rock.speed, expected, 1e-9) << updates << " updates";
    }
}

TEST_F(FallingObjectsTest, ARockComesBackAfter140To179UpdatesByItsSpawnHeight) {
    struct Case {
        int spawn_y;
        int updates;
    };
    // The first 100 updates cover about 505 pixels, and later ones 10.1 each. From -200 the rock
    // must fall more than 900, and the remaining 395 take 40 updates, 140 in all. From -600 it
    // must fall more than 1300, and the remaining 795 take 79.
    for (const Case& each : std::vector<Case>{{-200, 140}, {-600, 179}}) {
        Rock rock(context);
        rock.y = each.spawn_y;
        int updates = 0;
        do {
            rock.update();
            // A falling rock has a speed of at least 0.1 after an update, so 0 marks the
            // recycling. The cap keeps a rock that never comes back from hanging the test.
            ++updates;
        } while (rock.speed != 0 && updates < 1000);
        EXPECT_EQ(updates, each.updates) << "from " << each.spawn_y;
    }
}

TEST_F(FallingObjectsTest, RocksTakeEveryColourAndKeepTheirLookWhenRecycled) {
    std::set<std::tuple<int, int, int>> colours;
    std::set<int> sides;
    for (int count = 0; count < 300; ++count) {
        Rock rock(context);
        const Color colour = pixel(rock.surface.get(), 0, 0);
        colours.insert({colour.r, colour.g, colour.b});
        sides.insert(rock.width);
        sides.insert(rock.height);
    }
    std::set<std::tuple<int, int, int>> table;
    for (const Color& colour : kRockColors) {
        table.insert({colour.r, colour.g, colour.b});
    }
    // Comparing whole sets works both ways: no rock has a colour outside the table, and no colour
    // of the table fails to come up.
    EXPECT_EQ(colours, table);
    EXPECT_EQ(*sides.begin(), 30);
    EXPECT_EQ(*sides.rbegin(), 50);

    Rock rock(context);
    const SDL_Surface* image = rock.surface.get();
    const Color colour = pixel(rock.surface.get(), 0, 0);
    const Rect size{0, 0, rock.width, rock.height};
    rock.y = 701;
    rock.update();
    EXPECT_EQ(rock.speed, 0);
    // The same surface pointer shows that a recycled rock keeps its picture, where a snowflake
    // gets a new one.
    EXPECT_EQ(rock.surface.get(), image);
    EXPECT_EQ(rock.rect, (Rect{rock.x, trunc_to_int(rock.y), size.w, size.h}));

    fill(screen.draw_target(), kBlack);
    rock.rect.set_topleft(300, 300);
    rock.draw();
    EXPECT_EQ(pixel(screen.surface(), 300, 300), colour);
    EXPECT_EQ(pixel(screen.surface(), 300 + size.w - 1, 300 + size.h - 1), colour);
    // The rect's right edge is exclusive: a rock 30 wide at 300 paints columns 300 to 329 and
    // leaves 330 alone.
    EXPECT_EQ(pixel(screen.surface(), 300 + size.w, 300), kBlack);
}

TEST_F(FallingObjectsTest, EachPowerupKindHasItsSizeSpeedAndColour) {
    struct Case {
        std::string_view kind;
        int size;
        double speed;
        Color color;
    };
    const std::vector<Case> cases{{powerup_kind::anti_shrink, 7, 4, {0, 255, 0}},
                                  {powerup_kind::grow_small, 3, 8, {255, 0, 0}},
                                  {powerup_kind::absorb_rock, 15, 5, {0, 0, 255}}};
    for (const Case& each : cases) {
        Powerup powerup(context, each.kind);
        EXPECT_EQ(powerup.type, each.kind);
        EXPECT_EQ(powerup.size, each.size) << each.kind;
        EXPECT_EQ(powerup.speed, each.speed) << each.kind;
        EXPECT_EQ(powerup.rect, (Rect{powerup.x, trunc_to_int(powerup.y), each.size, each.size}));

        const double spawn_y = powerup.y;
        powerup.update();
        powerup.update();
        // Power-ups fall at a constant speed, so two updates move absorb_rock by exactly 10. They
        // start above the window, too far up to be recycled here.
        EXPECT_EQ(powerup.y, spawn_y + 2 * each.speed) << each.kind;

        fill(screen.draw_target(), Color{90, 90, 90});
        powerup.rect.set_topleft(100, 100);
        const int middle = 100 + each.size / 2;
        powerup.draw();
        EXPECT_EQ(pixel(screen.surface(), middle, middle), kBlack) << each.kind;
        powerup.draw();
        EXPECT_EQ(pixel(screen.surface(), middle, middle), each.color) << each.kind;
    }
}

TEST_F(FallingObjectsTest, LevelReducerFaceIsYellowWithItsRedLabelInTheMiddle) {
    std::vector<std::vector<Uint32>> faces;
    for (const LevelReducerKind& kind : kLevelReducerKinds) {
        LevelReducer reducer(context, kind.type);
        EXPECT_EQ(reducer.type, kind.type);
        EXPECT_EQ(reducer.speed, 8);
        // The same handle, not just an equal font, shows that the reducer uses the one opened by
        // the shared font store.
        EXPECT_EQ(reducer.font.get(), FontEngine(fonts, font_kind::reducer).font.get());
        SDL_Surface* face = reducer.surface.get();
        ASSERT_EQ(face->w, 40);
        ASSERT_EQ(face->h, 40);
        EXPECT_EQ(pixel(face, 0, 0), (Color{200, 200, 0})) << kind.type;
        EXPECT_EQ(read_pixel(face, 39, 39).a, 255) << kind.type;

        // Starting inverted lets the first red pixel set all four sides. If none is found, left
        // stays 40 and right -40, which the check after the loops catches.
        Rect red{40, 40, -40, -40};  // left, top, right, bottom of the pure red pixels
        std::vector<Uint32> pixels;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const SDL_Color read = read_pixel(face, x, y);
                pixels.push_back(SDL_MapRGBA(face->format, read.r, read.g, read.b, read.a));
                if (pixel(face, x, y) == kRed) {
                    red = {std::min(red.x, x), std::min(red.y, y), std::max(red.w, x),
                           std::max(red.h, y)};
                }
            }
        }
        faces.push_back(pixels);
        ASSERT_LE(red.x, red.w) << kind.type << " has no red pixel";
        // The middle may be off by two pixels: red from column 6 to 35 gives 20.5, which passes.
        EXPECT_NEAR((red.x + red.w) / 2.0, 20, 2) << kind.type;
        EXPECT_NEAR((red.y + red.h) / 2.0, 20, 2) << kind.type;

        fill(screen.draw_target(), kBlack);
        reducer.rect.set_topleft(50, 60);
        reducer.draw();
        EXPECT_EQ(pixel(screen.surface(), 50, 60), (Color{200, 200, 0})) << kind.type;
    }
    // Different pixels show that neighbouring kinds carry different labels. The indexes need the
    // table of kinds to hold at least three entries.
    EXPECT_NE(faces[0], faces[1]);
    EXPECT_NE(faces[1], faces[2]);
}

// The constructor itself throws, so an object with an unknown kind never comes to exist.
TEST_F(FallingObjectsTest, UnknownKindsAreRefused) {
    EXPECT_THROW(Powerup(context, "shrink_fast"), std::invalid_argument);
    EXPECT_THROW(LevelReducer(context, "level_reducer_ninety"), std::invalid_argument);
}

}  // namespace
}  // namespace kelvara
