#pragma once

#include <cstdint>
#include <string>

#include "context.hpp"
#include "platform/geometry.hpp"
#include "platform/sdl_handles.hpp"

namespace kelvara {

// The level as the player is told it, by the heads-up display, the tutorial's texts and the
// help: one below `current_level`, so a new game shows level 0.
constexpr int display_level(int current_level) {
    return current_level - 1;
}

// The snowball the user steers along the ground line. It shrinks a little every update, the
// faster the larger it is, levels up when its width reaches `level_up_size`, wears and expires
// power-ups, applies level reducers and dies once it has shrunk to nothing. It knows nothing of
// the falling objects: the play field tests contacts against `rect` and writes the outcome into
// these fields, which is why they are all public.
class Player {
  public:
    static constexpr int kStartSize = 10;
    static constexpr int kSpeed = 5;
    static constexpr std::uint32_t kStartPowerupDuration = 5000;

    explicit Player(Context context);

    // Puts the ball back to the start of a game in the middle of the ground line. Leaves the
    // power-up time and kind, the reducer's kind and time and `size` alone.
    void reset();
    // One frame of the ball's rules. The rect keeps the size of the image the previous update
    // built, so the play field's contact tests that follow use what was drawn last frame.
    void update();
    // Blits the ball, then paints its circle again on its own image; that second circle only
    // shows if the image is blitted again before the next update replaces it.
    void draw();
    // Moves the ball by the held keys: A left, D right, both not at all. The ball may leave the
    // window on either side.
    void handle_input();
    // One level up if the width has reached `level_up_size`; true if it did.
    bool check_level_up();
    static int calculate_level_up_size(int level);
    static int calculate_snow_fall_threshold(int level);
    // Applies a pending level reducer of a known kind, once.
    void check_reducer();
    // Measures the window against the base size and scales `width` and `height` by it, each
    // cut to whole pixels. Calls compound.
    void scale();
    // Keeps the ball's size in step with a window whose width went from `old_width` to
    // `new_width`: both sides by that one factor, uncut, so a drag in many small steps ends
    // with the ball one resize to the final width gives, and a round trip gives it back.
    void follow_window_width(int old_width, int new_width);

    double width = kStartSize;
    double height = kStartSize;
    double size = kStartSize;
    Color color = kWhite;
    SurfacePtr surface;
    Rect rect;
    int start = 0;
    int speed = kSpeed;
    bool alive = true;
    int current_level = 1;
    int level_up_size = 0;
    int snow_fall_threshold = 0;
    int score = 0;
    double shrink_rate = 0;
    bool powerup = false;
    std::string powerup_type;
    std::uint32_t powerup_start_time = 0;
    std::uint32_t powerup_duration = kStartPowerupDuration;
    bool reducer = false;
    std::string reducer_type;
    std::uint32_t reducer_start_time = 0;

  private:
    void take_previous_image_size();
    void apply_powerup();
    void shrink();
    void rebuild_image();

    Context context_;
};

// How much an update takes off a ball of that width (before any power-up).
double shrink_rate_for_width(double width);

// How long a power-up lasts at that score, or `current` while the score is below the first
// step.
std::uint32_t powerup_duration_for_score(int score, std::uint32_t current);

}  // namespace kelvara
