#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "context.hpp"
#include "platform/geometry.hpp"
#include "platform/sdl_handles.hpp"

namespace kelvara {

// The power-up kinds, named once: the play field, the player and the heads-up display compare
// these texts exactly.
namespace powerup_kind {
inline constexpr std::string_view anti_shrink = "anti_shrink";
inline constexpr std::string_view grow_small = "grow_small";
inline constexpr std::string_view absorb_rock = "absorb_rock";
}  // namespace powerup_kind

// Everything that differs between the kinds: how the pickup looks and falls, and what it does
// to the ball while active. A kind without a shrink rate leaves the ball's own rate in force.
struct PowerupKind {
    std::string_view type;
    int size;
    double speed;
    Color circle_color;
    Color player_color;
    std::optional<double> player_shrink_rate;
};

inline constexpr std::array<PowerupKind, 3> kPowerupKinds{{
    {powerup_kind::anti_shrink, 7, 4, {0, 255, 0}, {0, 255, 22}, 0.0},
    {powerup_kind::grow_small, 3, 8, {255, 0, 0}, {255, 255, 0}, -0.02},
    {powerup_kind::absorb_rock, 15, 5, {0, 0, 255}, {22, 0, 255}, std::nullopt},
}};

// The row of that kind, or null for a text that names none.
const PowerupKind* find_powerup_kind(std::string_view type);

// A pickup that gives the player a timed effect. It falls at the steady speed of its kind and,
// unlike the other falling objects, only comes back once it has left the window at the bottom.
class Powerup {
  public:
    // Throws std::invalid_argument for a kind that is not one of kPowerupKinds: such a pickup
    // would have no size, speed or look.
    Powerup(Context context, std::string_view powerup_type);

    // Spawns again above the window, within its width, as a black square.
    void reset();
    void update();
    // Blits the image, then paints the circle of the kind onto it: a pickup shows its colour
    // from the second frame after each spawn on.
    void draw();

    std::string type;
    int size = 0;
    int x = 0;
    double y = 0;
    double speed = 0;
    SurfacePtr surface;
    Rect rect;

  private:
    const PowerupKind* kind_;
    Context context_;
};

}  // namespace kelvara
