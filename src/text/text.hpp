#pragma once

#include <SDL_ttf.h>

#include <string>

#include "platform/geometry.hpp"
#include "platform/sdl_handles.hpp"

namespace kelvara {

// A string rendered antialiased in one colour into a new image with a transparent background,
// just large enough for it. An empty string gives an image of no width and the font's height.
SurfacePtr render_text(TTF_Font* font, const std::string& text, Color color);

// Like render_text, but line breaks start new lines: the lines come out as one block.
SurfacePtr render_text_block(TTF_Font* font, const std::string& text, Color color);

// A text that is rendered again only when its words or colour change, which gives the same
// pixels as rendering it anew on every frame at a fraction of the cost.
class CachedText {
  public:
    SDL_Surface* render(TTF_Font* font, const std::string& text, Color color);
    // The image the last render gave, or null before the first.
    SDL_Surface* last() const { return image_.get(); }

  private:
    TTF_Font* font_ = nullptr;
    std::string text_;
    Color color_;
    SurfacePtr image_;
};

}  // namespace kelvara
