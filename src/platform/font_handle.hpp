#pragma once

#include <SDL_ttf.h>

#include <memory>

namespace kelvara {

struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
// Fonts are held jointly by every object that asked for one; the last holder closes it.
using FontHandle = std::shared_ptr<TTF_Font>;

}  // namespace kelvara
