// The tutorial's frame: a chain of phases that alternate text prompts, which wait for a key,
// with play phases, each of which brings one more kind of falling object onto the field.

#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "FSM/statem.hpp"
#include "entities/collision.hpp"
#include "entities/player.hpp"
#include "mode.hpp"
#include "platform/image.hpp"
#include "sound.hpp"

namespace kelvara {

namespace {

using Phase = TUTORIALSTATE;

// The end screen comes once the heads-up display shows this level.
constexpr int kWinDisplayLevel = 30;

}  // namespace

void Mode::tutorial(std::uint32_t current_time, SoundManager& sound) {
    // Only a tutorial that has just been started is at RESET; every other phase refuses this.
    context_.state.set_tutorial_state(Phase::MOVEMENT_PROMPT);
    fill(context_.screen.draw_target(), kBlack);
    draw_field();
    if (!player_->alive) {
        // The phase below still runs its frame.
        request_game_over();
    }
    run_tutorial_phase(current_time, sound);
}

void Mode::run_tutorial_phase(std::uint32_t current_time, SoundManager& sound) {
    using Operation = void (*)(Mode&, std::uint32_t, SoundManager&);
    // Exactly one runs per frame: a phase requested by this frame's operation starts next frame.
    static constexpr std::array<std::pair<Phase, Operation>, 11> kPhaseOperations{{
        {Phase::MOVEMENT_PROMPT,
         [](Mode& mode, std::uint32_t, SoundManager&) { mode.prompt_player_start_tutorial(); }},
        {Phase::BEGIN,
         [](Mode& mode, std::uint32_t now, SoundManager&) { mode.start_tutorial(now); }},
        {Phase::SNOW_PROMPT,
         [](Mode& mode, std::uint32_t, SoundManager&) { mode.prompt_player_start_snow(); }},
        {Phase::SNOW,
         [](Mode& mode, std::uint32_t now, SoundManager& sound) { mode.start_snow(now, sound); }},
        {Phase::ROCKS_PROMPT,
         [](Mode& mode, std::uint32_t, SoundManager&) { mode.prompt_player_start_rocks(); }},
        {Phase::ROCKS,
         [](Mode& mode, std::uint32_t now, SoundManager& sound) { mode.start_rocks(now, sound); }},
        {Phase::POWERUPS_PROMPT,
         [](Mode& mode, std::uint32_t, SoundManager&) { mode.prompt_player_start_power_ups(); }},
        {Phase::POWERUPS, [](Mode& mode, std::uint32_t now,
                             SoundManager& sound) { mode.start_power_ups(now, sound); }},
        {Phase::LEVEL_REDUCER_PROMPT,
         [](Mode& mode, std::uint32_t, SoundManager&) {
             mode.prompt_player_start_level_reducers();
         }},
        {Phase::LEVEL_REDUCERS, [](Mode& mode, std::uint32_t now,
                                   SoundManager& sound) { mode.start_level_reducers(now, sound); }},
        {Phase::WIN,
         [](Mode& mode, std::uint32_t, SoundManager& sound) { mode.end_screen(sound); }},
    }};
    for (const auto& [phase, operation] : kPhaseOperations) {
        if (context_.state.is_tutorial_state(phase)) {
            operation(*this, current_time, sound);
            return;
        }
    }
}

// The field as the previous frame left it: in a prompt it stands still under the text, in a
// play phase the phase draws it again once it has moved.
void Mode::draw_field() {
    player_->draw();
    ui.draw();
    for (Snow& flake : *snow_flakes) {
        flake.draw();
    }
    for (Rock& rock : *rocks) {
        rock.draw();
    }
    for (Powerup& power_up : *power_ups) {
        power_up.draw();
    }
    for (LevelReducer& reducer : *level_reducers) {
        reducer.draw();
    }
}

// The death check and a rock can both ask in one frame; only the first records the play state
// that ended, which the game-over screen's Restart goes back to.
void Mode::request_game_over() {
    if (context_.state.is_app_state(APPSTATE::GAME_OVER)) {
        return;
    }
    context_.state.set_previous_app_state(context_.state.app_state());
    context_.state.set_app_state(APPSTATE::GAME_OVER);
}

void Mode::prompt_player_start_tutorial() {
    tutorialOBJ.display_movement_prompt();
    tutorialOBJ.handle_start();
    if (tutorialOBJ.player_has_moved) {
        context_.state.set_tutorial_state(Phase::BEGIN);
    }
}

void Mode::prompt_player_start_snow() {
    wait_for_space(&Tutorial::display_snow_instructions, Phase::SNOW);
}

void Mode::prompt_player_start_rocks() {
    wait_for_space(&Tutorial::display_rock_instructions, Phase::ROCKS);
}

void Mode::prompt_player_start_power_ups() {
    wait_for_space(&Tutorial::display_powerup_instructions, Phase::POWERUPS);
}

void Mode::prompt_player_start_level_reducers() {
    wait_for_space(&Tutorial::display_level_reducer_instructions, Phase::LEVEL_REDUCERS);
}

// The text is drawn before the flag is lowered, so the Space press that ended the previous
// prompt still hides this one's text in its first frame.
void Mode::wait_for_space(void (Tutorial::*display)(), TUTORIALSTATE next) {
    (tutorialOBJ.*display)();
    tutorialOBJ.player_has_continued = false;
    tutorialOBJ.handle_continue();
    if (tutorialOBJ.player_has_continued) {
        context_.state.set_tutorial_state(next);
    }
}

// Unlike the endless mode, the ball moves and shrinks before anything spawns, and the
// heads-up display shows this frame's values under the falling objects.
void Mode::open_play_phase() {
    player_->handle_input();
    player_->update();
    ui.update();
    ui.draw();
}

// Snowflakes only, and they pass through the ball: nothing to catch yet, only shrinking.
void Mode::start_tutorial(std::uint32_t current_time) {
    open_play_phase();
    spawn(SpawnColumn::begin, current_time);
    watch_fall(snow_flakes, floor_div(context_.screen.height(), 4), Phase::SNOW_PROMPT);
}

void Mode::start_snow(std::uint32_t current_time, SoundManager& sound) {
    open_play_phase();
    spawn(SpawnColumn::snow, current_time);
    handle_snow_flakes(sound);
    dodge_rocks(floor_div(context_.screen.height(), 2), Phase::ROCKS_PROMPT);
    clear_on_level_up();
}

// Power-ups fall here only to be seen; they cannot be caught yet.
void Mode::start_rocks(std::uint32_t current_time, SoundManager& sound) {
    open_play_phase();
    spawn(SpawnColumn::rocks, current_time);
    handle_snow_flakes(sound);
    handle_rocks();
    clear_on_level_up();
    watch_fall(power_ups, floor_div(context_.screen.height(), 2), Phase::POWERUPS_PROMPT);
}

// Level reducers fall here only to be seen; they cannot be caught yet.
void Mode::start_power_ups(std::uint32_t current_time, SoundManager& sound) {
    open_play_phase();
    powerup_sound_step(sound);
    spawn(SpawnColumn::powerups, current_time);
    handle_snow_flakes(sound);
    handle_rocks();
    handle_power_ups();
    clear_on_level_up();
    watch_fall(level_reducers, floor_div(context_.screen.height(), 2), Phase::LEVEL_REDUCER_PROMPT);
}

void Mode::start_level_reducers(std::uint32_t current_time, SoundManager& sound) {
    open_play_phase();
    powerup_sound_step(sound);
    spawn(SpawnColumn::level_reducers, current_time);
    handle_snow_flakes(sound);
    handle_rocks();
    handle_power_ups();
    handle_level_reducers();
    clear_on_level_up();
    if (display_level(player_->current_level) >= kWinDisplayLevel) {
        context_.state.set_tutorial_state(Phase::WIN);
    }
}

// The ball starts over in every frame, so from the second frame on the heads-up display
// shows a fresh game behind the text. The phase stays WIN until the next tutorial starts.
void Mode::end_screen(SoundManager& sound) {
    player_->reset();
    sound.stop_sfx();
    tutorialOBJ.display_end_screen();
    tutorialOBJ.player_has_continued = false;
    tutorialOBJ.handle_continue();
    if (tutorialOBJ.player_has_continued) {
        context_.state.set_app_state(APPSTATE::MAIN_MENU);
    }
}

// Moves and draws objects that cannot touch the ball yet; the phase ends once one of them has
// fallen to `line`. Emptied lists are read as they are now: a frame whose level-up cleared the
// field ends nothing.
template <class T>
void Mode::watch_fall(const ObjectList<T>& objects, int line, TUTORIALSTATE next) {
    const ObjectList<T> walked = objects;
    for (T& object : *walked) {
        if constexpr (std::is_same_v<T, Snow>) {
            object.update(player_->current_level);
        } else {
            object.update();
        }
        object.draw();
        if (object.y >= line) {
            context_.state.set_tutorial_state(next);
        }
    }
}

// The first rocks: no absorbing and no pushing snowflakes aside, and any contact ends the game
// at once, in this frame. A rock recycled by its contact is measured where it starts again.
void Mode::dodge_rocks(int line, TUTORIALSTATE next) {
    const ObjectList<Rock> walked = rocks;
    for (Rock& rock : *walked) {
        rock.update();
        rock.draw();
        if (collide(*player_, rock)) {
            request_game_over();
            player_->alive = false;
            rock.reset();
        }
        if (rock.y >= line) {
            context_.state.set_tutorial_state(next);
        }
    }
}

}  // namespace kelvara
