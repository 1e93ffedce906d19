#include "platform/font_file.hpp"

#include <SDL_ttf.h>

#include <cstdlib>
#include <utility>

#include "platform/file_damage.hpp"
#include "platform/sdl_error.hpp"

namespace kelvara {
namespace {

std::string open_failure(const std::string& name) {
    return "Cannot open font \"" + name + "\"";
}

// The characters the game writes.
constexpr Uint16 kFirstWritten = 0x20;
constexpr Uint16 kLastWritten = 0x7e;

// Whether a glyph the game writes reaches further from its origin than the em allows. Its
// outline, not the boxes the tables declare, sets how large SDL_ttf draws it: a fuzz run's
// font whose "v" reached over a hundred ems out took seconds to draw "Level 3!". Each glyph's
// box is only loaded, never drawn.
bool glyphs_out_of_proportion(TTF_Font& font, int point_size) {
    const int most = kMostFontEms * point_size;
    for (Uint16 glyph = kFirstWritten; glyph <= kLastWritten; ++glyph) {
        int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
        if (TTF_GlyphMetrics(&font, glyph, &min_x, &max_x, &min_y, &max_y, &advance) != 0) {
            continue;  // a glyph it cannot load is drawn as nothing
        }
        for (const int reach : {min_x, max_x, min_y, max_y, advance}) {
            if (std::abs(reach) > most) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

FontHandle open_font_bytes(std::shared_ptr<const std::vector<unsigned char>> bytes, int point_size,
                           const std::string& name) {
    const std::string failure = open_failure(name);
    throw_if_damaged(*bytes, font_damage, failure);
    TTF_Font* font = TTF_OpenFontRW(memory_stream(*bytes), 1, point_size);
    if (font == nullptr) {
        throw_sdl_error(failure);
    }
    FontHandle handle(font, FontDeleter{std::move(bytes)});
    if (glyphs_out_of_proportion(*font, point_size)) {
        throw SdlError(failure + ": " + kGlyphsOutOfProportion);
    }
    return handle;
}

FontHandle open_font_file(const std::string& path, int point_size) {
    return open_font_bytes(std::make_shared<const std::vector<unsigned char>>(
                               read_whole_file(path, open_failure(path))),
                           point_size, path);
}

}  // namespace kelvara
