/*
 * Drops a labelled tile at constant speed and recycles it once its top passes the ground line. The
 * constructor validates the kind, opens the font and renders the label before the first reset(),
 * because reset() blits that label onto each new face. After that, update() moves the tile and
 * draw() copies its finished image to the screen.
 */
#include "entities/levelreducer.hpp"

#include <stdexcept>
#include <string>

#include "entities/field.hpp"
#include "platform/image.hpp"
#include "text/font.hpp"
#include "text/text.hpp"

namespace kelvara {

namespace {

constexpr int kReducerHighestSpawn = -800;
constexpr double kSpeed = 8;

const LevelReducerKind& known_reducer_kind(std::string_view type) {
    const LevelReducerKind* kind = find_level_reducer_kind(type);
    if (kind == nullptr) {
        throw std::invalid_argument("Unknown level reducer kind \"" + std::string(type) + "\"");
    }
    return *kind;
}

}  // namespace

const LevelReducerKind* find_level_reducer_kind(std::string_view type) {
    for (const LevelReducerKind& kind : kLevelReducerKinds) {
        if (kind.type == type) {
            // The address points into the static table, so callers may keep it.
            return &kind;
        }
    }
    return nullptr;
}

LevelReducer::LevelReducer(Context context, std::string_view level_reducer_type)
    : type(level_reducer_type), context_(context) {
    const LevelReducerKind& kind = known_reducer_kind(type);
    font = FontEngine(context_.fonts, font_kind::reducer).font;
    label_ = render_text(font.get(), std::string(kind.label), kLabelColor);
    reset();
}

void LevelReducer::reset() {
    Random& random = context_.platform.random();
    x = spawn_left(random, context_.screen.width(), size);
    // An upper bound of -40 for a 40-pixel tile puts its bottom edge at 0, so it starts out of
    // sight.
    y = random.range(kReducerHighestSpawn, -size);
    speed = kSpeed;
    surface = create_image(size, size, true);
    fill(surface.get(), color);
    blit_centered(label_.get(), surface.get(), size / 2, size / 2);
    rect = Rect{0, 0, size, size};
    rect.set_topleft(x, y);
}

void LevelReducer::update() {
    y += speed;
    rect.set_topleft(x, y);
    if (y > ground_line(context_.screen)) {
        reset();
    }
}

void LevelReducer::draw() {
    blit(surface.get(), context_.screen.draw_target(), rect.x, rect.y);
}

}  // namespace kelvara
