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

#include "cpu_budget.hpp"
#include "platform/file_damage.hpp"
#include "platform/font_handle.hpp"
#include "platform/sdl_handles.hpp"

namespace {

using kelvara::SurfacePtr;
using FontPtr = std::unique_ptr<TTF_Font, kelvara::FontDeleter>;

// Every point size the game opens the font at, and how it draws there: the heads-up display
// (when the system offers no face of its own), the default, the level reducer's label, the
// buttons, the tutorial's wrapped lines, the game-over title.
struct Use {
    int point_size;
    bool wrapped;
};
constexpr std::array<Use, 6> kUses{
    {{18, false}, {25, false}, {40, false}, {50, false}, {60, true}, {120, false}}};
constexpr SDL_Color kWhite{255, 255, 255, 255};

void draw_text(TTF_Font* font, bool wrapped) {
    const SurfacePtr text(wrapped
                              ? TTF_RenderUTF8_Blended_Wrapped(font, "Press D\nto go on", kWhite, 0)
                              : TTF_RenderUTF8_Blended(font, "Level 3!", kWhite));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    if (TTF_Init() != 0) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const kelvara::fuzz::CpuBudget budget;
    const std::vector<unsigned char> bytes(data, data + size);
    if (kelvara::font_damage(bytes)) {
        return 0;
    }
    for (const Use& use : kUses) {
        const FontPtr font(
            TTF_OpenFontRW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1, use.point_size));
        if (!font) {
            return 0;
        }
        draw_text(font.get(), use.wrapped);
    }
    return 0;
}
