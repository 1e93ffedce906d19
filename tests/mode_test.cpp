/*
 * Drives the play field at three depths: spawn() alone with made-up tick counts, the handlers that
 * move objects and settle collisions, and whole frames of the endless and timed modes. Objects are
 * put where their next move brings them to a chosen spot, because the handlers move an object
 * before they test it. The player's level decides which kinds and types may fall, so many tests
 * set it first. Field, player, game state and platform clock are shared within a test.
 */
#include "mode.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/image.hpp"
#include "support/play_field.hpp"

namespace kelvara {
namespace {

using Column = Mode::SpawnColumn;
using testing::PlayFieldTest;

// A tick count far past the longest interval. Twice this value still fits in 32 unsigned bits, so
// tests use it for a second, later spawn.
constexpr std::uint32_t kNever = 1'000'000'000;

// The time passed must be greater than the interval: at 1150 it is exactly 150 and nothing falls,
// at 1151 it is 151 and one flake does.
TEST_F(PlayFieldTest, AKindSpawnsOnlyOnceMoreThanItsIntervalHasPassed) {
    hold_spawns();
    mode.last_flake_spawn_time = 1000;
    mode.flake_spawn_interval = 150;
    mode.spawn(Column::endless, 1150);
    EXPECT_TRUE(mode.snow_flakes->empty());
    mode.spawn(Column::endless, 1151);
    ASSERT_EQ(mode.snow_flakes->size(), 1U);
    // The timer restarts from the tick of the spawn, not from 1150, when the old interval ran out.
    // A new interval is drawn at the same moment.
    EXPECT_EQ(mode.last_flake_spawn_time, 1151U);
    EXPECT_GE(mode.flake_spawn_interval, 0);
    EXPECT_LE(mode.flake_spawn_interval, 200);
}

// Ten million ticks hold many intervals of each kind, yet the missed ones are not made up. Level
// 20 is past the gates at 4, 6 and 16.
TEST_F(PlayFieldTest, HoweverLongTheFrameEachKindGainsAtMostOneObject) {
    player->current_level = 20;
    mode.spawn(Column::endless, 10'000'000);
    EXPECT_EQ(mode.snow_flakes->size(), 1U);
    EXPECT_EQ(mode.rocks->size(), 1U);
    EXPECT_EQ(mode.power_ups->size(), 1U);
    EXPECT_EQ(mode.level_reducers->size(), 1U);
}

// A game started in a frame's event pass was built after the frame read its ticks.
TEST_F(PlayFieldTest, AFieldBuiltAfterTheFrameBeganSpawnsNothingInThatFrame) {
    mode.last_flake_spawn_time = 1000;
    mode.flake_spawn_interval = 0;
    // Here the current tick is 10 below the last spawn. A plain unsigned subtraction would wrap to
    // more than four billion and look like a very long wait.
    mode.spawn(Column::endless, 990);
    EXPECT_TRUE(mode.snow_flakes->empty());
}

// One kind of object with its interval field and the limits of its two draws. The member pointer
// lets one loop read the same field from different Mode objects.
struct IntervalRanges {
    const char* kind;
    int Mode::*interval;
    // Drawn when the field is built, then at each spawn; both ends included.
    int first_lowest;
    int first_highest;
    int next_lowest;
    int next_highest;
};

constexpr IntervalRanges kIntervalRanges[] = {
    {"snowflakes", &Mode::flake_spawn_interval, 0, 2000, 0, 200},
    {"rocks", &Mode::rock_spawn_interval, 1000, 4000, 2000, 6000},
    {"power-ups", &Mode::power_up_spawn_interval, 0, 4000, 4000, 10000},
    {"level reducers", &Mode::level_reducer_spawn_interval, 7000, 14000, 7000, 14000},
};

// None of the draws falls outside the range and both ends are reached within a fiftieth of its
// span, so a range that is moved, narrowed or widened by more than that fails.
void expect_to_cover(const std::vector<int>& draws, int lowest, int highest) {
    // Needs at least one draw, as the results are read through iterators.
    const auto [least, most] = std::minmax_element(draws.begin(), draws.end());
    // A span of 200 allows 4 and a span of 6,000 allows 120. If the draws are uniform, 400 of them
    // miss one end of a wide range with a chance of about 0.0003.
    const int slack = (highest - lowest) / 50;
    EXPECT_GE(*least, lowest);
    EXPECT_LE(*least, lowest + slack);
    EXPECT_LE(*most, highest);
    EXPECT_GE(*most, highest - slack);
}

// A new Mode shows the first draw, made on construction; the fixture's own Mode shows the next
// draw, made by a spawn. Both are repeated to gather enough values for the range check.
TEST_F(PlayFieldTest, EachKindDrawsItsFirstAndNextIntervalsFromItsOwnRange) {
    constexpr int kDraws = 400;
    constexpr std::size_t kKinds = std::size(kIntervalRanges);
    player->current_level = 20;  // past every level gate
    std::array<std::vector<int>, kKinds> first;
    std::array<std::vector<int>, kKinds> next;
    for (int draw = 0; draw < kDraws; ++draw) {
        const Mode fresh{game, player};
        // A full list takes no more objects, so without a reset the repeated spawns would run into
        // the limits of 30 rocks and 8 power-ups.
        mode.reset_entities();
        // The clock moves on by 20,000 each time, more than the longest interval of 14,000, so
        // each kind is due again.
        mode.spawn(Column::endless, 20'000U * (draw + 1U));  // past every interval
        for (std::size_t kind = 0; kind < kKinds; ++kind) {
            first[kind].push_back(fresh.*kIntervalRanges[kind].interval);
            next[kind].push_back(mode.*kIntervalRanges[kind].interval);
        }
    }
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        const IntervalRanges& ranges = kIntervalRanges[kind];
        SCOPED_TRACE(ranges.kind);
        expect_to_cover(first[kind], ranges.first_lowest, ranges.first_highest);
        expect_to_cover(next[kind], ranges.next_lowest, ranges.next_highest);
    }
}

// Functions stand in for the list because each kind has its own list type and its objects are
// built from different arguments.
struct GatedKind {
    std::string name;
    int gate;
    std::function<std::size_t(const Mode&)> count;
    std::function<void(Mode&, const Context&)> add_one;
};

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// The gates rise from row to row, which the test below relies on.
const std::vector<GatedKind>& gated_kinds() {
    static const std::vector<GatedKind> kinds{
        {"rocks", 4, [](const Mode& m) { return m.rocks->size(); },
         [](Mode& m, const Context& c) { m.rocks->emplace_back(c); }},
        {"power-ups", 6, [](const Mode& m) { return m.power_ups->size(); },
         [](Mode& m, const Context& c) {
             m.power_ups->emplace_back(c, powerup_kind::absorb_rock);
         }},
        {"level reducers", 16, [](const Mode& m) { return m.level_reducers->size(); },
         [](Mode& m, const Context& c) {
             m.level_reducers->emplace_back(c, level_reducer_kind::twenty);
         }},
    };
    return kinds;
}

// Rising gates keep each kind's first spawn for its own turn. If a higher level came first, its
// spawn at the later tick would also restart the timers of the lower kinds, and their own turn at
// that same tick would find no time passed.
TEST_F(PlayFieldTest, BelowItsLevelGateAKindsListIsEmptiedAndFromTheGateOnItSpawns) {
    for (const GatedKind& kind : gated_kinds()) {
        player->current_level = kind.gate - 1;
        // The object added here makes the emptying visible; an empty list would pass without it.
        kind.add_one(mode, game);
        mode.spawn(Column::endless, kNever);
        EXPECT_EQ(kind.count(mode), 0U) << kind.name;
        player->current_level = kind.gate;
        mode.spawn(Column::endless, 2 * kNever);
        EXPECT_EQ(kind.count(mode), 1U) << kind.name;
    }
}

// The limits are 30 rocks and 8 power-ups in the endless game, and a list at its limit gains
// nothing even when a spawn is long due.
TEST_F(PlayFieldTest, AFullListStaysFullThoughItsObjectsAreRecycled) {
    player->current_level = 20;
    for (int rock = 0; rock < 30; ++rock) {
        mode.rocks->emplace_back(game);
    }
    for (int power_up = 0; power_up < 8; ++power_up) {
        mode.power_ups->emplace_back(game, powerup_kind::anti_shrink);
    }
    // A recycled rock starts again but keeps its place in the list, so it makes no room for
    // another.
    mode.rocks->front().reset();
    mode.spawn(Column::endless, kNever);
    EXPECT_EQ(mode.rocks->size(), 30U);
    EXPECT_EQ(mode.power_ups->size(), 8U);
    // The tutorial lets more power-ups fall than the endless game.
    mode.spawn(Column::powerups, 2 * kNever);
    EXPECT_EQ(mode.power_ups->size(), 9U);
}

// A mode column and level with the exact set of types they may give. The flag chooses whether
// reducers or power-ups are looked at.
struct TypeCase {
    Column column;
    int level;
    bool reducers;
    std::set<std::string> types;
};

// Joins the play field with a table row, so each row runs as a test of its own on a new field.
class SpawnedTypes : public PlayFieldTest, public ::testing::WithParamInterface<TypeCase> {};

// Collects the types seen over 60 spawns. Comparing whole sets fails both for a type that should
// not appear and for one that never does.
TEST_P(SpawnedTypes, FollowTheLevelAndTheMode) {
    const TypeCase& each = GetParam();
    player->current_level = each.level;
    std::set<std::string> seen;
    for (int draw = 0; draw < 60; ++draw) {
        // Emptied before each spawn, so the front object is the one just made and the lists never
        // reach their limits.
        mode.power_ups->clear();
        mode.level_reducers->clear();
        mode.spawn(each.column, 20'000U * (draw + 1U));  // past every interval
        // A kind below its level gate leaves its list empty, so the list is checked before its
        // front is read.
        if (each.reducers && !mode.level_reducers->empty()) {
            seen.insert(mode.level_reducers->front().type);
        } else if (!each.reducers && !mode.power_ups->empty()) {
            seen.insert(mode.power_ups->front().type);
        }
    }
    EXPECT_EQ(seen, each.types);
}

// Kept as std::string, the element type of the sets in the table.
const std::string absorb(powerup_kind::absorb_rock);
const std::string anti(powerup_kind::anti_shrink);
const std::string grow(powerup_kind::grow_small);
const std::string twenty(level_reducer_kind::twenty);
const std::string fifty(level_reducer_kind::fifty);
const std::string seventy(level_reducer_kind::seventy);

// The rows sit on both sides of each step: a second power-up comes after level 10 and a third
// after 20, a second reducer after 30 and a third after 50. The power-ups column already has its
// third type at level 20.
INSTANTIATE_TEST_SUITE_P(
    Table, SpawnedTypes,
    ::testing::Values(TypeCase{Column::endless, 10, false, {absorb}},
                      TypeCase{Column::endless, 11, false, {absorb, anti}},
                      TypeCase{Column::endless, 20, false, {absorb, anti}},
                      TypeCase{Column::powerups, 20, false, {absorb, anti, grow}},
                      TypeCase{Column::endless, 21, false, {absorb, anti, grow}},
                      TypeCase{Column::endless, 30, true, {twenty}},
                      TypeCase{Column::endless, 31, true, {twenty, fifty}},
                      TypeCase{Column::level_reducers, 50, true, {twenty, fifty}},
                      TypeCase{Column::endless, 51, true, {twenty, fifty, seventy}}));

// The catch adds the flake's size to the ball's width and height alike and gives ten points per
// pixel: a flake of size 5 would score 50.
TEST_F(PlayFieldTest, CatchingASnowflakeGrowsTheBallAndScoresTenTimesItsWidth) {
    player->update();
    Snow& flake = mode.snow_flakes->emplace_back(game);
    place_for_next_update(flake, player->rect.x, player->rect.y);
    const double width = player->width;
    const int caught = flake.size;  // a caught flake comes back with a new size
    mode.handle_snow_flakes(sound);
    EXPECT_EQ(player->width, width + caught);
    EXPECT_EQ(player->height, player->width);
    EXPECT_EQ(player->score, 10 * caught);
    EXPECT_LT(flake.y, 0) << "the caught flake starts again above the window";
}

// An absorbing rock that levels the player up empties the field in the middle of the walk.
TEST_F(PlayFieldTest, AfterAnAbsorbingLevelUpTheOldRocksStillMoveAndKill) {
    player->update();
    player->powerup = true;
    player->powerup_type = std::string(powerup_kind::absorb_rock);
    // One short of the threshold, so the first absorbed rock is enough for a level-up.
    player->width = player->height = player->level_up_size - 1;
    const int level = player->current_level;
    for (int rock = 0; rock < 3; ++rock) {
        mode.rocks->emplace_back(game);
    }
    // Copying the handle shares the list. The clear gives the field new lists, so the old rocks
    // stay alive here and the walk can finish over them.
    const Mode::ObjectList<Rock> old_rocks = mode.rocks;
    // Each rock has its part: the first is absorbed and levels the player up, the second hits the
    // ball after that, and the third only has to move.
    place_for_next_update((*old_rocks)[0], player->rect.x, player->rect.y);
    place_for_next_update((*old_rocks)[1], player->rect.x, player->rect.y);
    place_for_next_update((*old_rocks)[2], 100, 300);
    // Held here so the flake outlives the clear, which drops the field's own list.
    const Mode::ObjectList<Snow> old_flakes = mode.snow_flakes;
    Snow& flake = old_flakes->emplace_back(game);
    // Lies within reach of the third rock, which would change the flake's speed if the walk still
    // used the old list of flakes.
    flake.rect = {110, 310, flake.size, flake.size};
    const double flake_speed = flake.speed;

    mode.handle_rocks();

    EXPECT_EQ(player->current_level, level + 1);
    EXPECT_TRUE(mode.rocks->empty());
    EXPECT_TRUE(mode.snow_flakes->empty());
    EXPECT_FALSE(player->alive) << "the second rock met a ball whose power-up had ended";
    EXPECT_GT((*old_rocks)[2].y, 300) << "the last rock still moved";
    EXPECT_EQ(flake.speed, flake_speed) << "no snowflake changes speed after the clear";
}

TEST_F(PlayFieldTest, AFatalRockIsRecycledAtOnceAndTheWalkGoesOn) {
    player->update();
    mode.rocks->emplace_back(game);
    mode.rocks->emplace_back(game);
    // The references are taken once both rocks are in, so no later insertion can move what they
    // refer to.
    Rock& fatal = (*mode.rocks)[0];
    Rock& next = (*mode.rocks)[1];
    place_for_next_update(fatal, player->rect.x, player->rect.y);
    place_for_next_update(next, 100, 300);
    mode.handle_rocks();
    EXPECT_FALSE(player->alive);
    // A recycled rock starts above the window, so a negative y shows that it was reset in the same
    // walk that killed the ball.
    EXPECT_LT(fatal.y, 0);
    EXPECT_GT(next.y, 300);
}

// Both rocks cover the flake, so the result depends on the order of the walk. Positions and speeds
// are written by hand here because the exact fractions matter.
TEST_F(PlayFieldTest, ASnowflakeUnderSeveralRocksTakesTheLastRocksSpeed) {
    mode.rocks->emplace_back(game);
    mode.rocks->emplace_back(game);
    Rock& first = (*mode.rocks)[0];
    Rock& last = (*mode.rocks)[1];
    first.rect = last.rect = {100, 0, 40, 40};
    first.x = last.x = 100;
    first.speed = 10;  // already at the top speed: it falls exactly 10
    first.y = -54;     // to -44, bottom at -4
    last.speed = 9;    // to 9.1
    last.y = -53;      // to -43.9, which the rect cuts to -43: bottom at -3
    Snow& flake = mode.snow_flakes->emplace_back(game);
    flake.size = 4;
    // Columns 110 to 113 lie inside the rocks' 100 to 139, and row -30 lies between their tops
    // near -44 and their bottoms near -4.
    flake.rect = {110, -30, 4, 4};
    mode.handle_rocks();
    // The flake takes the speed of the rock after its move, plus 0.5. Had the first rock had the
    // last word, it would be 10.5.
    EXPECT_DOUBLE_EQ(flake.speed, 9.1 + 0.5);
    // Moved by each rock's bottom plus the flake's size: 0 for the first, 1 for the last.
    EXPECT_EQ(flake.rect.y, -29);
}

// The sum is added to the flake's present y and does not replace it: 280 + 300 + 6 = 586.
TEST_F(PlayFieldTest, ARockMovesASnowflakesRectByItsBottomPlusTheFlakesSize) {
    Rock& rock = mode.rocks->emplace_back(game);
    rock.rect = {100, 0, 40, 40};
    place_for_next_update(rock, 100, 260);  // bottom at 300
    Snow& flake = mode.snow_flakes->emplace_back(game);
    flake.size = 6;
    flake.rect = {110, 280, 6, 6};
    mode.handle_rocks();
    EXPECT_EQ(flake.rect.y, 280 + 300 + 6);
}

TEST_F(PlayFieldTest, APowerUpOrReducerTouchedIsRecordedAtTheTicksOfTheTouch) {
    player->update();
    // Set after the objects' owner is updated and before the handlers run, so a recorded 4321 must
    // come from the clock at the touch.
    platform.now = 4321;
    Powerup& power_up = mode.power_ups->emplace_back(game, powerup_kind::grow_small);
    LevelReducer& reducer = mode.level_reducers->emplace_back(game, level_reducer_kind::fifty);
    // Both fall at a steady speed; start them that far above the ball.
    power_up.x = player->rect.x;
    // One move adds the speed to y, which brings the object exactly to the ball's top edge when
    // the handler tests it.
    power_up.y = player->rect.y - power_up.speed;
    reducer.x = player->rect.x;
    reducer.y = player->rect.y - reducer.speed;
    mode.handle_power_ups();
    mode.handle_level_reducers();
    EXPECT_TRUE(player->powerup);
    EXPECT_EQ(player->powerup_type, powerup_kind::grow_small);
    EXPECT_EQ(player->powerup_start_time, 4321U);
    EXPECT_TRUE(player->reducer);
    EXPECT_EQ(player->reducer_type, level_reducer_kind::fifty);
    EXPECT_EQ(player->reducer_start_time, 4321U);
}

// Frame N kills the ball; frame N+1 is still played in full and asks for the game-over
// screen; a flake caught in it still counts.
TEST_F(PlayFieldTest, ARockKillIsNoticedInTheNextFrameWhichStillScores) {
    // The state has to be the endless mode, because the test later checks that it is remembered as
    // the previous one.
    state.set_app_state(APPSTATE::ENDLESS);
    player->current_level = 4;  // where rocks fall
    hold_spawns();
    // A first frame without objects settles the ball's rectangle before the rock is placed by it.
    mode.endless(platform.now, sound);
    Rock& rock = mode.rocks->emplace_back(game);
    place_for_next_update(rock, player->rect.x, player->rect.y - 5);
    // The clock moves on by 16 and the new value is passed on, so the ticks given to the frame and
    // the platform clock agree.
    mode.endless(platform.now += 16, sound);
    EXPECT_FALSE(player->alive);
    // The ball is dead but the game is still running: the frame looks for a dead ball before its
    // rocks move, so it sees this kill one frame later.
    EXPECT_TRUE(state.is_app_state(APPSTATE::ENDLESS));

    Snow& flake = mode.snow_flakes->emplace_back(game);
    place_for_next_update(flake, player->rect.x, player->rect.y);
    const int score = player->score;
    const int caught = flake.size;  // a caught flake comes back with a new size
    mode.endless(platform.now += 16, sound);
    // The frame asks for the new screen and still goes through its handlers, which is why the
    // flake placed above is counted in the score.
    EXPECT_TRUE(state.is_app_state(APPSTATE::GAME_OVER));
    EXPECT_EQ(state.previous_app_state(), APPSTATE::ENDLESS);
    EXPECT_EQ(player->score, score + 10 * caught);
}

TEST_F(PlayFieldTest, ALevelUpClearsTheFieldWithItsLine) {
    for (int flake = 0; flake < 5; ++flake) {
        mode.snow_flakes->emplace_back(game);
    }
    // A size exactly at the threshold is already enough for a level-up.
    player->width = player->height = player->level_up_size;
    mode.clear_on_level_up();
    EXPECT_TRUE(mode.snow_flakes->empty());
    EXPECT_EQ(platform.lines, std::vector<std::string>{"clearing screen..."});
    // The first call has used the level-up, so a repeat must find nothing to do.
    mode.clear_on_level_up();
    EXPECT_EQ(platform.lines.size(), 1U) << "no level-up, no line";
}

TEST_F(PlayFieldTest, TheTimedModeShowsOnlyBlackAndItsNotice) {
    player->update();
    const int x = player->rect.x;
    platform.held_keys.insert(SDL_SCANCODE_D);
    // Painted white first, so that black pixels afterwards prove that the mode painted the window.
    fill(screen.draw_target(), kWhite);
    mode.timed(platform.now, sound);
    EXPECT_EQ(player->rect.x, x + 5) << "the keys still move the ball";
    const SDL_Color corner = read_pixel(screen.surface(), 0, 0);
    EXPECT_EQ(corner.r + corner.g + corner.b, 0);
    // Read at the ball's centre after the move, where a drawn ball would show.
    const SDL_Color ball =
        read_pixel(screen.surface(), player->rect.centerx(), player->rect.centery());
    EXPECT_EQ(ball.r + ball.g + ball.b, 0) << "the ball is not drawn";
    // The area is centred on the window: 300 + 600 / 2 = 600 and 340 + 120 / 2 = 400. A count of
    // bright pixels holds for different letter shapes.
    EXPECT_GT(testing::bright_pixels(screen.surface(), {300, 340, 600, 120}), 100)
        << "the white notice at the centre";
}

}  // namespace
}  // namespace kelvara
