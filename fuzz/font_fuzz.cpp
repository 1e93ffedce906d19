// Any bytes as the game's font: the damage check, then SDL_ttf opening it at every point size
// the game asks for and drawing a short text at each, on one line and wrapped.
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/file_damage.hpp"

namespace {

struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The heads-up display (when no system face is found), the default text, the level reducer,
// the buttons, the back button and the tutorial, the game-over title.
constexpr std::array<int, 6> kPointSizes{18, 25, 40, 50, 60, 120};
constexpr SDL_Color kWhite{255, 255, 255, 255};

void draw_text(TTF_Font* font) {
    const SurfacePtr line(TTF_RenderUTF8_Blended(font, "Level 3: Score 120!", kWhite));
    const SurfacePtr block(TTF_RenderUTF8_Blended_Wrapped(font, "Press D\nto go on", kWhite, 0));
    (void)TTF_FontHeight(font);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    if (TTF_Init() != 0) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    if (kelvara::font_damage(bytes)) {
        return 0;
    }
    for (const int point_size : kPointSizes) {
        const FontPtr font(
            TTF_OpenFontRW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1, point_size));
        if (!font) {
            return 0;
        }
        draw_text(font.get());
    }
    return 0;
}
