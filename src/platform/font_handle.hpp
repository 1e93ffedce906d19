#pragma once

#include <SDL_ttf.h>

#include <memory>
#include <vector>

namespace kelvara {

// Closes the font, then lets go of the bytes it was read from, which SDL_ttf reads until then.
struct FontDeleter {
    std::shared_ptr<const std::vector<unsigned char>> source;
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
// Fonts are held jointly by every object that asked for one; the last holder closes it.
using FontHandle = std::shared_ptr<TTF_Font>;

}  // namespace kelvara
