/*
 * Runs the ball's rules once per update, in an order the results depend on. A level-up comes first
 * because it may reset the width from which the shrink rate is then looked up. A running power-up
 * may override that rate, and a pending reducer lowers the goal for the next level check. After
 * the death check the width shrinks and a new image is built from it.
 */
#include "entities/player.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "entities/field.hpp"
#include "entities/levelreducer.hpp"
#include "entities/powerup.hpp"
#include "platform/image.hpp"

namespace kelvara {

namespace {

struct ShrinkStep {
    double min_width;
    double rate;
};

// The first row whose bound the width meets gives the rate; a smaller ball shrinks slower, so
// a fresh ball lasts about fifteen seconds without a catch.
constexpr std::array<ShrinkStep, 15> kShrinkSteps{{
    {350, 1},
    {325, 0.9},
    {300, 0.8},
    {275, 0.7},
    {250, 0.6},
    {225, 0.5},
    {200, 0.4},
    {175, 0.3},
    {150, 0.2},
    {125, 0.1},
    {100, 0.09},
    {75, 0.08},
    {50, 0.07},
    {40, 0.05},
    {10, 0.02},
}};
constexpr double kSmallestShrinkRate = 0.01;

struct DurationStep {
    int min_score;
    std::uint32_t duration;
};

// Tested from the top: the first step the score meets sets the duration.
constexpr std::array<DurationStep, 5> kDurationSteps{{
    {175000, 8000},
    {100000, 7500},
    {50000, 6870},
    {20000, 6500},
    {10000, 6000},
}};

constexpr int kMinimumWidth = 1;
constexpr int kMinimumSnowFallThreshold = 200;

void place_centerx(Rect& rect, int centerx) {
    rect.x = centerx - floor_div(rect.w, 2);
}

}  // namespace

// A width of 120 fails the 125 row and stops at 100, giving 0.09; below 10 no row fits and the
// fallback of 0.01 applies.
double shrink_rate_for_width(double width) {
    for (const ShrinkStep& step : kShrinkSteps) {
        if (width >= step.min_width) {
            return step.rate;
        }
    }
    return kSmallestShrinkRate;
}

std::uint32_t powerup_duration_for_score(int score, std::uint32_t current) {
    for (const DurationStep& step : kDurationSteps) {
        if (score >= step.min_score) {
            return step.duration;
        }
    }
    return current;
}

Player::Player(Context context) : context_(context) {
    reset();
    size = width;
}

void Player::reset() {
    width = kStartSize;
    height = kStartSize;
    color = kWhite;
    surface = create_image(kStartSize, kStartSize);
    rect = Rect{0, 0, kStartSize, kStartSize};
    rect.set_bottom(ground_line(context_.screen));
    start = floor_div(context_.screen.width(), 2);
    place_centerx(rect, start);
    speed = kSpeed;
    alive = true;
    reducer = false;
    current_level = 1;
    level_up_size = calculate_level_up_size(current_level);
    snow_fall_threshold = calculate_snow_fall_threshold(current_level);
    score = 0;
    powerup = false;
    scale();
}

void Player::update() {
    if (width != height) {
        scale();
    }
    check_level_up();
    take_previous_image_size();
    shrink_rate = shrink_rate_for_width(width);
    apply_powerup();
    check_reducer();
    // Death is judged before this update's shrink: a ball cut to the floor of 1 lives one more
    // update, in which a catch can still save it.
    if (width <= kMinimumWidth) {
        alive = false;
    }
    shrink();
    size = width;
    rebuild_image();
    rect.set_bottom(ground_line(context_.screen));
    // Stored last, so a step reached now counts from the next update on, even for a power-up
    // already running. A score of 60000 gives 6870.
    powerup_duration = powerup_duration_for_score(score, powerup_duration);
}

// Centre and bottom are read before the rect is replaced, so a change of size spreads around the
// spot that handle_input() steered to.
void Player::take_previous_image_size() {
    const int centerx = rect.centerx();
    const int bottom = rect.bottom();
    rect = Rect{0, 0, surface->w, surface->h};
    place_centerx(rect, centerx);
    rect.set_bottom(bottom);
}

void Player::apply_powerup() {
    if (powerup) {
        // The unsigned subtraction below gives the right elapsed time even if the 32-bit tick
        // count wraps after the power-up started.
        const std::uint32_t now = context_.platform.ticks();
        if (const PowerupKind* kind = find_powerup_kind(powerup_type)) {
            color = kind->player_color;
            // Overrides the rate looked up from the width, so it has to run after that lookup. The
            // 0.0 stored for anti_shrink is a real value and stops the shrinking, while
            // absorb_rock stores none and keeps the looked-up rate.
            shrink_rate = kind->player_shrink_rate.value_or(shrink_rate);
        }
        // The kind's shrink rate still holds in the update that ends it; only the colour goes.
        if (now - powerup_start_time >= powerup_duration) {
            powerup = false;
        }
    }
    if (!powerup) {
        color = kWhite;
    }
}

// A negative rate makes the ball grow: with grow_small, 20 becomes 20.02. Copying the width into
// the height also makes the ball square again after scale() has stretched the two sides
// differently.
void Player::shrink() {
    width = std::max<double>(kMinimumWidth, width - shrink_rate);
    height = width;
}

// `size` must already equal `width`, as update() arranges, or the circle would sit off the centre
// of the new image.
void Player::rebuild_image() {
    surface = create_image(width, height);
    const int middle = trunc_to_int(size) / 2;
    fill_circle(surface.get(), middle, middle, trunc_to_int(width) / 2, color);
}

void Player::draw() {
    blit(surface.get(), context_.screen.draw_target(), rect.x, rect.y);
    const int middle = trunc_to_int(size) / 2;
    fill_circle(surface.get(), middle, middle, trunc_to_int(width) / 2, color);
}

void Player::handle_input() {
    int step = 0;
    if (context_.platform.action_held(GameAction::move_left)) {
        step -= speed;
    }
    if (context_.platform.action_held(GameAction::move_right)) {
        step += speed;
    }
    place_centerx(rect, rect.centerx() + step);
}

// One call raises the level by one at most. The new goal comes from the level alone, so reducer
// cuts made to the old goal do not carry over.
bool Player::check_level_up() {
    if (width < level_up_size) {
        return false;
    }
    ++current_level;
    level_up_size = calculate_level_up_size(current_level);
    snow_fall_threshold = calculate_snow_fall_threshold(current_level);
    width = kStartSize;
    height = kStartSize;
    powerup = false;
    return true;
}

int Player::calculate_level_up_size(int level) {
    return 10 + (level - 1) * 10;
}

// Falls by 2 per level, from 998 at level 1, and rests at 200 from level 400 on.
int Player::calculate_snow_fall_threshold(int level) {
    return std::max(kMinimumSnowFallThreshold, 1000 - level * 2);
}

void Player::check_reducer() {
    if (!reducer) {
        return;
    }
    // A reducer of an unknown kind stays pending and changes nothing.
    if (const LevelReducerKind* kind = find_level_reducer_kind(reducer_type)) {
        // The cut may bring the goal down to the current width or below, as 60 - 50 = 10 does. The
        // level-up then comes in the next update, since this one has already made its level check.
        level_up_size -= kind->level_up_size_cut;
        reducer = false;
    }
}

void Player::scale() {
    // The cast keeps the fraction: a window 1500 wide against the base of 1200 gives 1.25, so a
    // width of 10 becomes 12.5 and is cut to 12.
    const double width_factor =
        static_cast<double>(context_.screen.width()) / context_.base_size.width;
    const double height_factor =
        static_cast<double>(context_.screen.height()) / context_.base_size.height;
    width = std::trunc(width * width_factor);
    height = std::trunc(height * height_factor);
}

void Player::follow_window_width(int old_width, int new_width) {
    // Without a positive old width there is no usable factor, so the ball keeps its size. Going
    // from 1200 to 1800 gives 1.5 and turns 20 into 30.
    if (old_width <= 0) {
        return;
    }
    const double factor = static_cast<double>(new_width) / old_width;
    width *= factor;
    height *= factor;
}

}  // namespace kelvara
