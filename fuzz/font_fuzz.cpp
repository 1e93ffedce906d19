// Any bytes as the game's font, through the game's own loader: the damage check, then SDL_ttf
// opening it at every point size the game uses and the game drawing a short text at each, on
// one line and, where the game draws blocks of lines, wrapped.
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "cpu_budget.hpp"
#include "platform/font_file.hpp"
#include "platform/sdl_error.hpp"
#include "text/font.hpp"
#include "text/text.hpp"

namespace {

namespace font_size = kelvara::font_size;

// Every font kind's point size, and whether that kind draws blocks of lines: the heads-up
// display (when the system offers no face of its own), the default, the level reducer's
// label, the buttons, the way back, the tutorial's prompts and the game-over title.
struct Use {
    int point_size;
    bool wrapped;
};
constexpr std::array<Use, 7> kUses{{{font_size::ui, false},
                                    {font_size::default_face, false},
                                    {font_size::reducer, false},
                                    {font_size::button, false},
                                    {font_size::back, false},
                                    {font_size::tutorial, true},
                                    {font_size::game_over, false}}};

void draw_texts(const kelvara::FontHandle& font, bool wrapped) {
    kelvara::render_text(font.get(), "Level 3!", kelvara::kWhite);
    if (wrapped) {
        kelvara::render_text_block(font.get(), "Press D\nto go on", kelvara::kWhite);
    }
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
    const auto bytes = std::make_shared<const std::vector<unsigned char>>(data, data + size);
    try {
        for (const Use& use : kUses) {
            draw_texts(kelvara::open_font_bytes(bytes, use.point_size, "font/Pixeltype.ttf"),
                       use.wrapped);
        }
    } catch (const kelvara::SdlError&) {
        // Refused with a reason, as the game stops on a bad font.
    }
    return 0;
}
