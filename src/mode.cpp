/*
 * Runs the play field frame by frame. The app state picks the mode; in endless play a frame spawns
 * objects by a table of rules, clears the window, moves and draws the player, then walks each list
 * of falling objects to move, draw and test them against the player. Contacts change the player's
 * size, score, effects or life, and a level-up swaps all four lists for empty ones. The heads-up
 * display comes last, so it lies over the field. Spawn times, intervals and the lists live in Mode
 * and carry over from frame to frame.
 */
#include "mode.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FSM/statem.hpp"
#include "entities/collision.hpp"
#include "platform/image.hpp"
#include "sound.hpp"
#include "spawn_gates.hpp"

namespace kelvara {

// One kind's spawn rule in one mode or tutorial phase.
struct SpawnRule {
    // When false, spawn_kind returns at once: nothing new falls, but objects already in the list
    // stay there.
    bool runs = false;
    // The list must hold fewer than this; snowflakes use the player's threshold instead.
    int cap = 0;
    // The player's current level must be at least this; below it the list is emptied.
    int level_gate = 0;
    // Bounds in milliseconds for the wait drawn after each spawn. The first wait of a game comes
    // from the Mode constructor instead.
    int next_lowest = 0;
    int next_highest = 0;
};

namespace {

using Column = Mode::SpawnColumn;

struct ColumnRules {
    SpawnRule snow;
    SpawnRule rocks;
    SpawnRule power_ups;
    SpawnRule level_reducers;
    // The level from which all three power-up kinds may fall.
    int every_powerup_from;
};

// The cap of 0 makes spawn_kind ask the player for the limit, so a change of the player's
// threshold takes effect at the next frame that spawns.
constexpr SpawnRule kSnow{true, 0, 0, 0, 200};
constexpr SpawnRule kRocks{true, 30, spawn_gate::rocks, 2000, 6000};
constexpr SpawnRule kEndlessPowerUps{true, 8, spawn_gate::power_ups, 4000, 10000};
// Differs from the endless rule only in its cap, 15 instead of 8.
constexpr SpawnRule kTutorialPowerUps{true, 15, spawn_gate::power_ups, 4000, 10000};
constexpr SpawnRule kLevelReducers{true, 2, spawn_gate::level_reducers, 7000, 14000};
constexpr SpawnRule kOff{};

constexpr int kTutorialRed = spawn_gate::every_power_up_kind_tutorial;

// Indexed by SpawnColumn.
constexpr std::array<ColumnRules, 6> kSpawnColumns{{
    {kSnow, kRocks, kEndlessPowerUps, kLevelReducers,
     spawn_gate::every_power_up_kind_endless},                         // endless
    {kSnow, kOff, kOff, kOff, kTutorialRed},                           // BEGIN
    {kSnow, kRocks, kOff, kOff, kTutorialRed},                         // SNOW
    {kSnow, kRocks, kTutorialPowerUps, kOff, kTutorialRed},            // ROCKS
    {kSnow, kRocks, kTutorialPowerUps, kLevelReducers, kTutorialRed},  // POWERUPS
    {kSnow, kRocks, kTutorialPowerUps, kLevelReducers, kTutorialRed},  // LEVEL_REDUCERS
}};

// The higher gate is tested first, since a level that passes it may pass the lower one too. The
// list holds at least one kind, so the random choice has something to pick from.
std::vector<std::string_view> powerup_types_at(int level, int every_powerup_from) {
    if (level >= every_powerup_from) {
        return {powerup_kind::absorb_rock, powerup_kind::anti_shrink, powerup_kind::grow_small};
    }
    if (level >= spawn_gate::two_power_up_kinds) {
        return {powerup_kind::absorb_rock, powerup_kind::anti_shrink};
    }
    return {powerup_kind::absorb_rock};
}

std::vector<std::string_view> level_reducer_types_at(int level) {
    if (level >= spawn_gate::seventy_reducers) {
        return {level_reducer_kind::twenty, level_reducer_kind::fifty, level_reducer_kind::seventy};
    }
    if (level >= spawn_gate::fifty_reducers) {
        return {level_reducer_kind::twenty, level_reducer_kind::fifty};
    }
    return {level_reducer_kind::twenty};
}

template <class T>
Mode::ObjectList<T> empty_list() {
    return std::make_shared<std::vector<T>>();
}

}  // namespace

// Members are built in the order the class declares them: context_ must come first because
// draw_interval reads it, and start_time before ui, which receives it. The four first waits are
// also drawn in that order, so moving their declarations changes what a given seed produces. The
// player must not be null, as ui is built from *player_.
Mode::Mode(const GameContext& context, std::shared_ptr<Player> player)
    : context_(context),
      player_(std::move(player)),
      start_time(context.platform.ticks()),
      ui(context, *player_, start_time),
      last_flake_spawn_time(context.platform.ticks()),
      flake_spawn_interval(draw_interval(0, 2000)),
      last_power_up_start_time(context.platform.ticks()),
      power_up_spawn_interval(draw_interval(0, 4000)),
      last_rock_start_time(context.platform.ticks()),
      rock_spawn_interval(draw_interval(1000, 4000)),
      last_level_reducer_start_time(context.platform.ticks()),
      level_reducer_spawn_interval(draw_interval(7000, 14000)),
      snow_flakes(empty_list<Snow>()),
      rocks(empty_list<Rock>()),
      power_ups(empty_list<Powerup>()),
      level_reducers(empty_list<LevelReducer>()),
      tutorialOBJ(context),
      UIUTIL(context) {}

int Mode::draw_interval(int lowest, int highest) {
    return context_.platform.random().range(lowest, highest);
}

// In any other app state the frame does nothing, not even clear the window.
void Mode::run_frame(std::uint32_t current_time) {
    if (context_.state.is_app_state(APPSTATE::ENDLESS)) {
        endless(current_time, context_.sound);
    } else if (context_.state.is_app_state(APPSTATE::TUTORIAL)) {
        tutorial(current_time, context_.sound);
    } else if (context_.state.is_app_state(APPSTATE::TIMED)) {
        timed(current_time, context_.sound);
    }
}

void Mode::endless(std::uint32_t current_time, SoundManager& sound) {
    spawn(SpawnColumn::endless, current_time);
    fill(context_.screen.draw_target(), kBlack);
    sound.start_music();
    player_->handle_input();
    player_->update();
    player_->draw();
    // Must come before the snow walk: with no power-up active this stops the effects, and run
    // later it would cut off a pickup sound in the very frame that started it.
    powerup_sound_step(sound);
    // A rock that hits further down clears alive after this test, so that death is acted on in the
    // next frame.
    if (!player_->alive) {
        // The rest of this frame still runs: what it catches still counts.
        request_game_over();
    }
    handle_snow_flakes(sound);
    handle_power_ups();
    handle_level_reducers();
    handle_rocks();
    clear_on_level_up();
    ui.update();
    ui.draw();
    ui.draw_track_playing(sound.current_track());
}

void Mode::timed(std::uint32_t, SoundManager&) {
    fill(context_.screen.draw_target(), kBlack);
    player_->handle_input();
    UIUTIL.INCOMPLETE();
}

void Mode::draw_frozen(APPSTATE played) {
    fill(context_.screen.draw_target(), kBlack);
    if (played == APPSTATE::TIMED) {
        UIUTIL.INCOMPLETE();
        return;
    }
    // The same drawing order as in endless, so objects that overlap do not change places when play
    // freezes.
    player_->draw();
    const auto draw_each = [](auto& objects) {
        for (auto& object : *objects) {
            object.draw();
        }
    };
    draw_each(snow_flakes);
    draw_each(power_ups);
    draw_each(level_reducers);
    draw_each(rocks);
    ui.draw_again();
}

// Puts new lists in place rather than clearing the old ones, because handle_rocks can call this
// while it is walking the rocks.
void Mode::reset_entities() {
    snow_flakes = empty_list<Snow>();
    rocks = empty_list<Rock>();
    power_ups = empty_list<Powerup>();
    level_reducers = empty_list<LevelReducer>();
}

template <class T, class Make>
void Mode::spawn_kind(ObjectList<T>& list, const SpawnRule& rule, std::uint32_t& last_spawn,
                      int& interval, std::uint32_t now, Make make) {
    // Adds at most one object per call, and only when the level, the wait and the cap all allow
    // it. At the cap last_spawn is left alone, so the wait keeps running out and a freed place can
    // be filled on the next call.
    if (!rule.runs) {
        return;
    }
    const int level = player_->current_level;
    const long long cap = rule.cap > 0 ? rule.cap : player_->snow_fall_threshold;
    // Signed: a game started during this frame's event pass began after `now` was read.
    const long long elapsed = static_cast<long long>(now) - last_spawn;
    // The wait must be exceeded, not just reached: with a last spawn at 10000 and an interval of
    // 3000, 13000 is too early and 13001 spawns. A start 3 ms after now gives -3, where unsigned
    // arithmetic would give a huge wait and spawn at once.
    if (level >= rule.level_gate && elapsed > interval &&
        static_cast<long long>(list->size()) < cap) {
        list->push_back(make());
        last_spawn = now;
        interval = draw_interval(rule.next_lowest, rule.next_highest);
    } else if (level < rule.level_gate) {
        // Reached when the player is below the gate, for instance after losing levels. A list that
        // is merely full or still waiting is kept.
        list = empty_list<T>();
    }
}

void Mode::spawn(SpawnColumn column, std::uint32_t now) {
    // The index is not checked, so a new SpawnColumn value needs its own row at the same position
    // in the table.
    const ColumnRules& rules = kSpawnColumns[static_cast<std::size_t>(column)];
    Random& random = context_.platform.random();
    const Context& objects = context_;
    spawn_kind(snow_flakes, rules.snow, last_flake_spawn_time, flake_spawn_interval, now,
               [&] { return Snow(objects); });
    spawn_kind(rocks, rules.rocks, last_rock_start_time, rock_spawn_interval, now,
               [&] { return Rock(objects); });
    spawn_kind(
        power_ups, rules.power_ups, last_power_up_start_time, power_up_spawn_interval, now, [&] {
            // Chosen only when a spawn really happens, from the level the player has at that
            // moment.
            const auto types = powerup_types_at(player_->current_level, rules.every_powerup_from);
            return Powerup(objects, random.choice(types));
        });
    spawn_kind(level_reducers, rules.level_reducers, last_level_reducer_start_time,
               level_reducer_spawn_interval, now, [&] {
                   const auto types = level_reducer_types_at(player_->current_level);
                   return LevelReducer(objects, random.choice(types));
               });
}

void Mode::handle_snow_flakes(SoundManager& sound) {
    for (Snow& flake : *snow_flakes) {
        flake.update(player_->current_level);
        flake.draw();
        if (collide(*player_, flake)) {
            sound.play_sfx(sfx::pickup_snow);
            // Both sides grow by the flake's width, so the player gains equally in each direction.
            // A flake 6 wide adds 6 to width and height and 60 to the score.
            player_->width += flake.rect.w;
            player_->height += flake.rect.w;
            player_->score += 10 * flake.rect.w;
            flake.reset();
        }
    }
}

void Mode::handle_power_ups() {
    for (Powerup& power_up : *power_ups) {
        power_up.update();
        power_up.draw();
        if (collide(*player_, power_up)) {
            player_->powerup = true;
            // There is one slot for the effect: a second pickup replaces the type and restarts its
            // time instead of adding to it.
            player_->powerup_type = power_up.type;
            player_->powerup_start_time = context_.platform.ticks();
            power_up.reset();
        }
    }
}

void Mode::handle_level_reducers() {
    for (LevelReducer& reducer : *level_reducers) {
        reducer.update();
        reducer.draw();
        if (collide(*player_, reducer)) {
            // Kept in fields apart from the power-up's, so a reducer and a power-up can be active
            // together.
            player_->reducer = true;
            player_->reducer_type = reducer.type;
            player_->reducer_start_time = context_.platform.ticks();
            reducer.reset();
        }
    }
}

void Mode::handle_rocks() {
    // An absorbing contact can level the player up and empty every list in the middle of this
    // walk. The walk goes on over the rocks it began with, kept alive here until it ends.
    const ObjectList<Rock> walked = rocks;
    for (Rock& rock : *walked) {
        rock.update();
        rock.draw();
        if (collide(*player_, rock)) {
            if (player_->powerup && player_->powerup_type == powerup_kind::absorb_rock) {
                // An absorbed rock feeds the player as snow does but scores double per unit of
                // width: 40 wide adds 40 to each side and 800 points.
                player_->width += rock.rect.w;
                player_->height += rock.rect.w;
                player_->score += 20 * rock.rect.w;
                if (player_->check_level_up()) {
                    reset_entities();
                }
            } else {
                player_->alive = false;
            }
            // Also runs after a level-up has replaced the lists; the reference is still good
            // because walked owns the old one.
            rock.reset();
        }
        move_snow_hit_by(rock);
    }
}

// Tests one rock against the whole snow list, so the work per frame grows with rocks times flakes.
// Flakes it touches are moved and sped up, not removed.
void Mode::move_snow_hit_by(const Rock& rock) {
    // Read anew for every rock: after a level-up mid-walk this is the new, empty list.
    for (Snow& flake : *snow_flakes) {
        if (collide(rock, flake)) {
            flake.rect.y += rock.rect.bottom() + flake.size;
            flake.speed = rock.speed + 0.5;
        }
    }
}

// In endless play this follows all the contact walks, so growth from this frame's snow counts and
// no walk is under way when the lists go.
void Mode::clear_on_level_up() {
    if (player_->check_level_up()) {
        context_.platform.print_line("clearing screen...");
        reset_entities();
    }
}

void Mode::powerup_sound_step(SoundManager& sound) {
    if (player_->powerup) {
        sound.play_sfx(sfx::powerup_active);
    } else {
        sound.stop_sfx();
    }
}

}  // namespace kelvara
