#include "platform/backdrop.hpp"

#include <string>
#include <utility>

#include "platform/image.hpp"
#include "platform/sdl_error.hpp"

namespace kelvara {

namespace {

// Makes `image` an opaque image of the size and pixel format wanted, reusing it when it fits.
void fit_image(SurfacePtr& image, int width, int height, const SDL_PixelFormat& format) {
    if (image && image->w == width && image->h == height &&
        image->format->format == format.format) {
        return;
    }
    image.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, format.BitsPerPixel, format.format));
    if (!image) {
        throw_sdl_error("Cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                        " backdrop");
    }
    SDL_SetSurfaceBlendMode(image.get(), SDL_BLENDMODE_NONE);
}

}  // namespace

void Backdrop::draw(const Layers& layers, SDL_Surface* window, std::uint64_t window_draws) {
    if (!still_shown(layers, window, window_draws)) {
        compose(layers, window);
    }
    window_draws_ = window_draws;
}

bool Backdrop::still_shown(const Layers& layers, const SDL_Surface* window,
                           std::uint64_t window_draws) const {
    return shown_ && window_draws == window_draws_ + 1 && window == window_ &&
           source_ == layers.picture->source() && picture_width_ == layers.picture->width() &&
           picture_height_ == layers.picture->height() && fill_color_ == layers.fill_color &&
           overlay_ == layers.overlay && overlay_at_ == layers.overlay_at;
}

void Backdrop::compose(const Layers& layers, SDL_Surface* window) {
    shown_ = false;
    compose_picture(*layers.picture, layers.fill_color, *window->format);
    place_picture(*layers.picture, layers.fill_color, window);
    blit(layers.overlay, window, layers.overlay_at.x, layers.overlay_at.y);
    source_ = layers.picture->source();
    picture_width_ = layers.picture->width();
    picture_height_ = layers.picture->height();
    fill_color_ = layers.fill_color;
    overlay_ = layers.overlay;
    overlay_at_ = layers.overlay_at;
    window_ = window;
    shown_ = true;
}

// The picture blended over the fill colour at its own size, in the window's pixel format.
void Backdrop::compose_picture(const ScaledImage& picture, Color fill_color,
                               const SDL_PixelFormat& format) {
    SDL_Surface* source = picture.source().get();
    fit_image(at_source_size_, source->w, source->h, format);
    fill(at_source_size_.get(), fill_color);
    blit(blendable(picture.source()), at_source_size_.get(), 0, 0);
}

// Enlarges the composed picture onto the window. A picture scaled for an earlier window size
// may cover only part of it; the fill colour shows in the rest.
void Backdrop::place_picture(const ScaledImage& picture, Color fill_color, SDL_Surface* window) {
    if (picture.width() == window->w && picture.height() == window->h) {
        scale_nearest_into(at_source_size_.get(), window);
        return;
    }
    fill(window, fill_color);
    fit_image(scaled_, picture.width(), picture.height(), *window->format);
    scale_nearest_into(at_source_size_.get(), scaled_.get());
    blit(scaled_.get(), window, 0, 0);
}

// The source as scaling would give it to a blit: in the game's image format, with the
// source's own blend mode.
SDL_Surface* Backdrop::blendable(const std::shared_ptr<SDL_Surface>& source) {
    auto found = blendable_.find(source.get());
    if (found != blendable_.end()) {
        return found->second.second.get();
    }
    SurfacePtr converted(SDL_ConvertSurfaceFormat(source.get(), kImageFormat, 0));
    if (!converted) {
        throw_sdl_error("Cannot convert a background picture");
    }
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(source.get(), &mode);
    SDL_SetSurfaceBlendMode(converted.get(), mode);
    SDL_Surface* result = converted.get();
    blendable_.emplace(source.get(), std::make_pair(source, std::move(converted)));
    return result;
}

}  // namespace kelvara
