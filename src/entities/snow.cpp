#include "entities/snow.hpp"

#include <algorithm>

#include "entities/field.hpp"
#include "platform/image.hpp"

namespace kelvara {

namespace {

constexpr int kSnowHighestSpawn = -600;
constexpr double kSpawnSpeed = 0.01;
constexpr double kSnowAcceleration = 0.03;
// The largest flake grows with the level: 10 pixels at level 1, one more per level.
constexpr int kLargestSizeAboveLevel = 9;

}  // namespace

Snow::Snow(Context context) : context_(context) {
    reset();
}

void Snow::reset() {
    Random& random = context_.platform.random();
    x = random.range(0, context_.screen.width());
    y = random.range(kSnowHighestSpawn, 0);
    // Levels start at 1; the floor only keeps a level set from outside from emptying the range.
    size = random.range(1, std::max(1, current_level + kLargestSizeAboveLevel));
    speed = kSpawnSpeed;
    surface = create_image(size, size);
    disc_painted_ = false;
    rect = Rect{0, 0, size, size};
}

void Snow::update(int level) {
    current_level = level;
    accelerate(speed, kSnowAcceleration);
    y += speed;
    rect.set_topleft(x, y);
    if (y > ground_line(context_.screen)) {
        reset();
    }
}

void Snow::draw() {
    blit(surface.get(), context_.screen.draw_target(), rect.x, rect.y);
    // Painting the same disc again would change no pixel; a field holds up to a thousand
    // flakes, so each image is painted once.
    if (!disc_painted_) {
        fill_circle(surface.get(), size / 2, size / 2, size / 2, kWhite);
        disc_painted_ = true;
    }
}

}  // namespace kelvara
