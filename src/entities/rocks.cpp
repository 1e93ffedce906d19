/*
 * Drops blocks that gain speed until they pass the ground line and start again from rest. The
 * constructor picks size and colour and paints the image once, then calls reset(), which sets only
 * position, speed and rect. So update() can recycle a rock without building a new surface.
 */
#include "entities/rocks.hpp"

#include <vector>

#include "entities/field.hpp"
#include "platform/image.hpp"

namespace kelvara {

namespace {

constexpr int kSmallestSide = 30;
constexpr int kLargestSide = 50;
constexpr int kRockHighestSpawn = -600;
constexpr int kRockLowestSpawn = -200;
constexpr double kRockAcceleration = 0.1;

}  // namespace

Rock::Rock(Context context) : context_(context) {
    Random& random = context_.platform.random();
    width = random.range(kSmallestSide, kLargestSide);
    height = random.range(kSmallestSide, kLargestSide);
    const std::vector<Color> colors(kRockColors.begin(), kRockColors.end());
    surface = create_image(width, height);
    fill(surface.get(), random.choice(colors));
    reset();
}

void Rock::reset() {
    Random& random = context_.platform.random();
    x = random.range(0, context_.screen.width());
    // Even the tallest rock, 50 pixels, ends at -150 or higher and so starts out of sight.
    y = random.range(kRockHighestSpawn, kRockLowestSpawn);
    speed = 0;
    rect = Rect{0, 0, width, height};
    rect.set_topleft(x, y);
}

void Rock::update() {
    // Speed rises before the move, so the first two updates after a spawn add 0.1 and 0.2.
    accelerate(speed, kRockAcceleration);
    y += speed;
    rect.set_topleft(x, y);
    if (y > ground_line(context_.screen)) {
        reset();
    }
}

void Rock::draw() {
    blit(surface.get(), context_.screen.draw_target(), rect.x, rect.y);
}

}  // namespace kelvara
