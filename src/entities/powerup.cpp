/*
 * Drops pickups whose size, speed and colour come from one row of the kinds table. The constructor
 * finds that row before its first reset(), which reads it on each spawn. From then on update()
 * moves the pickup and respawns it below the window, while draw() blits the image and paints the
 * circle for later frames.
 */
#include "entities/powerup.hpp"

#include <stdexcept>

#include "entities/field.hpp"
#include "platform/image.hpp"

namespace kelvara {

namespace {

constexpr int kPowerupHighestSpawn = -600;

const PowerupKind& known_powerup_kind(std::string_view type) {
    const PowerupKind* kind = find_powerup_kind(type);
    if (kind == nullptr) {
        throw std::invalid_argument("Unknown power-up kind \"" + std::string(type) + "\"");
    }
    return *kind;
}

}  // namespace

const PowerupKind* find_powerup_kind(std::string_view type) {
    for (const PowerupKind& kind : kPowerupKinds) {
        // `kind` must stay a reference: the address returned has to be that of the table row, not
        // of a loop copy.
        if (kind.type == type) {
            return &kind;
        }
    }
    return nullptr;
}

Powerup::Powerup(Context context, std::string_view powerup_type)
    : type(powerup_type), kind_(&known_powerup_kind(powerup_type)), context_(context) {
    reset();
}

void Powerup::reset() {
    size = kind_->size;
    speed = kind_->speed;
    Random& random = context_.platform.random();
    x = spawn_left(random, context_.screen.width(), size);
    y = random.range(kPowerupHighestSpawn, -size);
    surface = create_image(size, size, true);
    fill(surface.get(), kBlack);
    rect = Rect{0, 0, size, size};
    rect.set_topleft(x, y);
}

void Powerup::update() {
    y += speed;
    rect.set_topleft(x, y);
    // Unlike the others, a power-up falls past the ground line and leaves at the bottom edge.
    if (y > context_.screen.height()) {
        reset();
    }
}

void Powerup::draw() {
    blit(surface.get(), context_.screen.draw_target(), rect.x, rect.y);
    // Integer halves keep the circle inside the square: size 15 gives centre 7 and radius 7.
    fill_circle(surface.get(), size / 2, size / 2, size / 2, kind_->circle_color);
}

}  // namespace kelvara
