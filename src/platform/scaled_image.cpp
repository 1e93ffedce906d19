/*
 * Pairs a shared source surface with one scaled copy, built on demand.
 */
#include "platform/scaled_image.hpp"

#include <utility>

#include "platform/image.hpp"

namespace kelvara {

ScaledImage::ScaledImage(std::shared_ptr<SDL_Surface> source, int width, int height)
    : source_(std::move(source)), width_(width), height_(height) {}

SDL_Surface* ScaledImage::image() {
    if (!scaled_) {
        scaled_ = scale_nearest(source_.get(), width_, height_);
    }
    // Still owned by this object, so the caller must not free it.
    return scaled_.get();
}

}  // namespace kelvara
