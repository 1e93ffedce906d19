/*
 * Maps a kind name to a face and point size and leaves the opened font in the engine. The
 * constructor walks a table of member-function pointers and runs the first match, or the default.
 * Every route ends in `open`, which asks the shared cache; only the UI kind searches the system's
 * faces first.
 */
#include "text/font.hpp"

#include <SDL_ttf.h>

#include <array>
#include <utility>

#include "asset_paths.hpp"
#include "platform/sdl_error.hpp"

namespace kelvara {

namespace {

struct FontKind {
    const char* type;
    void (FontEngine::*open)();
};

// Tested in this order; the first equal kind wins.
constexpr std::array<FontKind, 6> kFontKinds{{
    {font_kind::button, &FontEngine::button_font},
    {font_kind::ui, &FontEngine::ui_font},
    {font_kind::game_over, &FontEngine::game_over_font},
    {font_kind::back, &FontEngine::go_back_font},
    {font_kind::tutorial, &FontEngine::tutorial_font},
    {font_kind::reducer, &FontEngine::reducer_font},
}};

}  // namespace

FontEngine::FontEngine(FontCache& fonts, std::optional<std::string> kind)
    : type(std::move(kind)), fonts_(fonts) {
    for (const FontKind& each : kFontKinds) {
        // Reads the member, since `kind` has been moved from. An unset type matches no row, and
        // "ui" misses "UI", so both get the 25-point default.
        if (type && *type == each.type) {
            (this->*each.open)();
            return;
        }
    }
    default_font();
}

void FontEngine::button_font() {
    open(asset::pixel_font, font_size::button);
}
void FontEngine::ui_font() {
    open_first_system_face(font_size::ui);
}
void FontEngine::game_over_font() {
    open(asset::pixel_font, font_size::game_over);
}
void FontEngine::go_back_font() {
    open(asset::pixel_font, font_size::back);
}
void FontEngine::tutorial_font() {
    open(asset::pixel_font, font_size::tutorial);
}
void FontEngine::reducer_font() {
    open(asset::pixel_font, font_size::reducer);
}
void FontEngine::default_font() {
    open(asset::pixel_font, font_size::default_face);
}

void FontEngine::open(const std::string& face, int point_size) {
    // When the cache throws, nothing has been assigned yet, so font, path and size stay as they
    // were for the next attempt.
    font = fonts_.open(face, point_size);
    path = face;
    size = point_size;
}

void FontEngine::open_first_system_face(int point_size) {
    for (const char* family : kUiFamilies) {
        const std::optional<std::string> file = fonts_.system_font_path(family);
        if (!file) {
            continue;
        }
        try {
            open(*file, point_size);
            return;
        } catch (const SdlError&) {
            // A matched file that will not open is no worse than no match: try the next face.
        }
    }
    // Outside the try, so a failure here reaches the constructor's caller.
    open(asset::pixel_font, point_size);
}

}  // namespace kelvara
