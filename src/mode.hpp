#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "FSM/state.hpp"
#include "context.hpp"
#include "entities/levelreducer.hpp"
#include "entities/player.hpp"
#include "entities/powerup.hpp"
#include "entities/rocks.hpp"
#include "entities/snow.hpp"
#include "ui/scene.hpp"
#include "ui/tutorial.hpp"
#include "ui/ui.hpp"
#include "ui/uiutil.hpp"

namespace kelvara {

class SoundManager;
struct SpawnRule;

// The play field of one game: the four lists of falling objects, their spawn rules, the
// contact handlers, the heads-up display and the per-frame operations of the modes. A new
// one is built for every game; it is never reset as a whole.
class Mode : public Scene {
    // First, so the fields below can be built from them.
    GameContext context_;
    std::shared_ptr<Player> player_;

  public:
    // Which spawn rules a frame runs: the endless mode's, or those of a tutorial play phase.
    enum class SpawnColumn { endless, begin, snow, rocks, powerups, level_reducers };

    // Lists are held by shared pointer: emptying replaces a list, and a walk under way when
    // that happens goes on over the list it started with.
    template <class T>
    using ObjectList = std::shared_ptr<std::vector<T>>;

    // The player is shared with the App, which may replace its own while this field lives on.
    Mode(const GameContext& context, std::shared_ptr<Player> player);

    // Play hears no events of its own: the pause menu hears them in every play state.
    void handle_event(const SDL_Event&) override {}
    // The frame of the play state that holds: endless, tutorial or timed.
    void run_frame(std::uint32_t current_time) override;

    void endless(std::uint32_t current_time, SoundManager& sound);
    // One frame of the tutorial: the field as the last frame left it, the death check, then
    // the operation of the current phase.
    void tutorial(std::uint32_t current_time, SoundManager& sound);
    void timed(std::uint32_t current_time, SoundManager& sound);
    // The field as the last frame of `played` left it, on a cleared window of its present
    // size: the ball, the objects and the heads-up display drawn where they stand. Nothing
    // moves, spawns or counts, and no time passes.
    void draw_frozen(APPSTATE played);

    void reset_entities();
    void spawn(SpawnColumn column, std::uint32_t now);
    void handle_snow_flakes(SoundManager& sound);
    void handle_rocks();
    void handle_power_ups();
    void handle_level_reducers();
    // On a level-up, the clearing line and an empty field.
    void clear_on_level_up();
    // A new "powerup_active" play every frame while a power-up lasts; otherwise every effect
    // stops, so a pickup sound ends at the next frame.
    void powerup_sound_step(SoundManager& sound);

    Player& player() { return *player_; }
    const Player& player() const { return *player_; }

    std::uint32_t start_time;
    PlayerUI ui;
    std::uint32_t last_flake_spawn_time;
    int flake_spawn_interval;
    std::uint32_t last_power_up_start_time;
    int power_up_spawn_interval;
    std::uint32_t last_rock_start_time;
    int rock_spawn_interval;
    std::uint32_t last_level_reducer_start_time;
    int level_reducer_spawn_interval;
    ObjectList<Snow> snow_flakes;
    ObjectList<Rock> rocks;
    ObjectList<Powerup> power_ups;
    ObjectList<LevelReducer> level_reducers;
    Tutorial tutorialOBJ;
    kelvara::UIUTIL UIUTIL;

  private:
    // The tutorial's phase operations, one per phase; only `tutorial` calls them.
    void run_tutorial_phase(std::uint32_t current_time, SoundManager& sound);
    void prompt_player_start_tutorial();
    void start_tutorial(std::uint32_t current_time);
    void prompt_player_start_snow();
    void start_snow(std::uint32_t current_time, SoundManager& sound);
    void prompt_player_start_rocks();
    void start_rocks(std::uint32_t current_time, SoundManager& sound);
    void prompt_player_start_power_ups();
    void start_power_ups(std::uint32_t current_time, SoundManager& sound);
    void prompt_player_start_level_reducers();
    void start_level_reducers(std::uint32_t current_time, SoundManager& sound);
    void end_screen(SoundManager& sound);
    // The tutorial's building blocks.
    void draw_field();
    void request_game_over();
    void wait_for_space(void (Tutorial::*display)(), TUTORIALSTATE next);
    void open_play_phase();
    template <class T>
    void watch_fall(const ObjectList<T>& objects, int line, TUTORIALSTATE next);
    void dodge_rocks(int line, TUTORIALSTATE next);

    template <class T, class Make>
    void spawn_kind(ObjectList<T>& list, const SpawnRule& rule, std::uint32_t& last_spawn,
                    int& interval, std::uint32_t now, Make make);
    void move_snow_hit_by(const Rock& rock);
    int draw_interval(int lowest, int highest);
};

}  // namespace kelvara
