#include "text/text.hpp"

#include "platform/image.hpp"
#include "platform/sdl_error.hpp"

namespace kelvara {

namespace {

SDL_Color to_sdl(Color color) {
    return SDL_Color{color.r, color.g, color.b, 255};
}

// SDL_ttf refuses to render an empty string; an empty label is still a valid, invisible text.
SurfacePtr empty_text(TTF_Font* font) {
    return create_image(0, TTF_FontHeight(font), true);
}

SurfacePtr checked(SDL_Surface* rendered, const std::string& text) {
    if (rendered == nullptr) {
        throw_sdl_error("Cannot render the text \"" + text + "\"");
    }
    return SurfacePtr(rendered);
}

}  // namespace

SurfacePtr render_text(TTF_Font* font, const std::string& text, Color color) {
    if (text.empty()) {
        return empty_text(font);
    }
    return checked(TTF_RenderUTF8_Blended(font, text.c_str(), to_sdl(color)), text);
}

SurfacePtr render_text_block(TTF_Font* font, const std::string& text, Color color) {
    if (text.empty()) {
        return empty_text(font);
    }
    // A wrap length of 0 breaks lines only where the text has line breaks.
    return checked(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), to_sdl(color), 0), text);
}

SDL_Surface* CachedText::render(TTF_Font* font, const std::string& text, Color color) {
    if (!image_ || font != font_ || text != text_ || color != color_) {
        image_ = render_text(font, text, color);
        font_ = font;
        text_ = text;
        color_ = color;
    }
    return image_.get();
}

}  // namespace kelvara
