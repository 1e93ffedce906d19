/*
 * Makes, decodes, scales and draws SDL surfaces in main memory, and turns the SDL failures it
 * checks into thrown errors. The loaders that take a path read the file and pass its bytes to the
 * overloads that take bytes; there a damage check comes before SDL_image, and load_image adds a
 * conversion to kImageFormat. Shapes end in SDL_FillRect and pictures in SDL_BlitSurface, while
 * scaling and read_pixel touch the pixels directly under a SurfaceLock. New surfaces go back to
 * the caller in a SurfacePtr.
 */
#include "platform/image.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file_damage.hpp"
#include "platform/sdl_error.hpp"

namespace kelvara {

namespace {

// Holds a surface's pixels still for direct access; a surface that cannot be locked stops
// the game rather than being read or written unlocked.
class SurfaceLock {
  public:
    // When locking fails the constructor throws, so the destructor does not run and a lock that
    // was never taken is not released.
    explicit SurfaceLock(SDL_Surface* surface) : surface_(surface) {
        if (SDL_LockSurface(surface_) != 0) {
            throw_sdl_error("Cannot lock an image for direct access");
        }
    }
    ~SurfaceLock() { SDL_UnlockSurface(surface_); }
    // A copy would unlock the same surface a second time.
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

  private:
    SDL_Surface* surface_;
};

void check_fill(int result) {
    if (result != 0) {
        throw_sdl_error("Cannot fill an image");
    }
}

// The result is a raw pixel value in the target's own format, so it must not be reused for a
// surface of another format.
Uint32 map_color(SDL_Surface* target, Color color) {
    return SDL_MapRGBA(target->format, color.r, color.g, color.b, 255);
}

// Writes one row span [x0, x1) on row y; callers clip beforehand.
void fill_span(SDL_Surface* target, int x0, int x1, int y, Color color) {
    // x1 is exclusive: a span from 3 to 7 is 4 pixels wide.
    SDL_Rect span{x0, y, x1 - x0, 1};
    check_fill(SDL_FillRect(target, &span, map_color(target, color)));
}

// One target row from one source row: each target pixel is the source pixel of its column.
void copy_row_nearest(const Uint8* src_row, Uint8* dst_row, const std::vector<int>& source_column,
                      int bytes_per_pixel) {
    const int width = static_cast<int>(source_column.size());
    // Pixels are moved as raw bits, so both rows must have the same format. Four-byte pixels go as
    // whole integers; other sizes take the byte copy below.
    if (bytes_per_pixel == 4) {
        const auto* src_pixels = reinterpret_cast<const Uint32*>(src_row);
        auto* dst_pixels = reinterpret_cast<Uint32*>(dst_row);
        for (int x = 0; x < width; ++x) {
            dst_pixels[x] = src_pixels[source_column[x]];
        }
        return;
    }
    for (int x = 0; x < width; ++x) {
        std::memcpy(dst_row + x * bytes_per_pixel, src_row + source_column[x] * bytes_per_pixel,
                    bytes_per_pixel);
    }
}

// Shared by the reading and decoding steps, so either failure begins with the same words.
std::string load_failure(const std::string& name) {
    return "Cannot load image \"" + name + "\"";
}

}  // namespace

SurfacePtr create_image(double width, double height, bool with_alpha) {
    // Fractions are dropped and negative sizes become 0: 12.9 gives 12 and -3 gives 0.
    const int w = std::max(0, trunc_to_int(width));
    const int h = std::max(0, trunc_to_int(height));
    SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kImageFormat));
    if (!image) {
        throw_sdl_error("Cannot create a " + std::to_string(w) + "x" + std::to_string(h) +
                        " image");
    }
    // An alpha image starts fully transparent and blends when drawn. The other kind starts opaque
    // black and replaces what lies under it.
    if (with_alpha) {
        SDL_SetSurfaceBlendMode(image.get(), SDL_BLENDMODE_BLEND);
        check_fill(SDL_FillRect(image.get(), nullptr, 0));
    } else {
        SDL_SetSurfaceBlendMode(image.get(), SDL_BLENDMODE_NONE);
        check_fill(SDL_FillRect(image.get(), nullptr, SDL_MapRGBA(image->format, 0, 0, 0, 255)));
    }
    return image;
}

SurfacePtr decode_image(std::span<const unsigned char> png, const std::string& name) {
    const std::string failure = load_failure(name);
    // The raw bytes are checked first, so damaged data throws before the decoder sees it.
    throw_if_damaged(png, png_damage, failure);
    // The type is what a ".png" name tells the decoder: every picture of the game is a PNG.
    SurfacePtr loaded(IMG_LoadTyped_RW(memory_stream(png), 1, "png"));
    // The 1 passed above makes SDL_image close the stream on success and on failure, so only the
    // surface needs an owner.
    if (!loaded) {
        throw_sdl_error(failure);
    }
    SDL_SetSurfaceBlendMode(loaded.get(), SDL_BLENDMODE_BLEND);
    return loaded;
}

SurfacePtr decode_image(const std::string& path) {
    // The bytes read here live until the call returns, which covers the whole decoding.
    return decode_image(read_whole_file(path, load_failure(path)), path);
}

SurfacePtr load_image(std::span<const unsigned char> png, const std::string& name) {
    SurfacePtr loaded = decode_image(png, name);
    // decode_image keeps whatever pixel format the decoder chose; this makes a second surface in
    // the common one, and the first is freed on return.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), kImageFormat, 0));
    if (!converted) {
        throw_sdl_error("Cannot convert image \"" + name + "\"");
    }
    SDL_SetSurfaceBlendMode(converted.get(), SDL_BLENDMODE_BLEND);
    return converted;
}

SurfacePtr load_image(const std::string& path) {
    return load_image(read_whole_file(path, load_failure(path)), path);
}

void fill(SDL_Surface* target, Color color) {
    check_fill(SDL_FillRect(target, nullptr, map_color(target, color)));
}

void fill_rect(SDL_Surface* target, const Rect& rect, Color color) {
    if (rect.w <= 0 || rect.h <= 0) {
        return;
    }
    // SDL clips the fill to the target, so rect may hang over its edges.
    const SDL_Rect area = rect.to_sdl();
    check_fill(SDL_FillRect(target, &area, map_color(target, color)));
}

void fill_circle(SDL_Surface* target, int cx, int cy, int radius, Color color) {
    if (radius <= 0) {
        return;
    }
    // Pixel (x, y) has its centre at (x + 0.5, y + 0.5); doubling keeps the test in integers.
    const long long limit = 4LL * radius * radius;
    // Each row is one span, starting at the first column whose pixel centre lies within the
    // radius. With cx = cy = radius = 2 the limit is 16: on row 0, column 0 gives 9 + 9 = 18 and
    // is skipped, column 1 gives 1 + 9 = 10, so the span is [1, 3). Row 1 gives [0, 4).
    for (int y = std::max(0, cy - radius); y < std::min(target->h, cy + radius); ++y) {
        const long long dy = 2LL * y + 1 - 2LL * cy;
        int x0 = cx - radius;
        while (x0 < cx && (2LL * x0 + 1 - 2LL * cx) * (2LL * x0 + 1 - 2LL * cx) + dy * dy > limit) {
            ++x0;
        }
        const int x1 = 2 * cx - x0;  // the span is symmetric about cx
        // Clipping comes after x1 is mirrored from x0; clipping x0 first would shift the right end
        // of a circle that hangs over the left edge.
        const int left = std::max(0, x0);
        const int right = std::min(target->w, x1);
        if (left < right) {
            fill_span(target, left, right, y, color);
        }
    }
}

void draw_rect_outline(SDL_Surface* target, const Rect& rect, Color color, int line_width) {
    if (rect.w <= 0 || rect.h <= 0 || line_width <= 0) {
        return;
    }
    // The outline lies inside rect. The bands are held to its size, so a line width of 5 on a rect
    // 3 high gives bands of 3 and fills it. They overlap at the corners, which the opaque fill
    // does not show.
    const int band_x = std::min(line_width, rect.w);
    const int band_y = std::min(line_width, rect.h);
    fill_rect(target, {rect.x, rect.y, rect.w, band_y}, color);
    fill_rect(target, {rect.x, rect.bottom() - band_y, rect.w, band_y}, color);
    fill_rect(target, {rect.x, rect.y, band_x, rect.h}, color);
    fill_rect(target, {rect.right() - band_x, rect.y, band_x, rect.h}, color);
}

// Overwrites every target pixel without blending or converting, so both surfaces must share one
// pixel format.
void scale_nearest_into(SDL_Surface* source, SDL_Surface* target) {
    const int width = target->w;
    const size_t row_bytes =
        static_cast<size_t>(std::max(0, width)) * target->format->BytesPerPixel;
    const SurfaceLock source_lock(source);
    const SurfaceLock target_lock(target);
    // The pixel pointers are taken only after locking, because locking an RLE surface can change
    // where its pixels are.
    const auto* src = static_cast<const Uint8*>(source->pixels);
    auto* dst = static_cast<Uint8*>(target->pixels);
    // The source column of each target column, worked out once instead of once per row.
    std::vector<int> source_column(static_cast<size_t>(std::max(0, width)));
    for (int x = 0; x < width; ++x) {
        // Rounding down keeps the column below source->w: 3 columns stretched to 7 give 0, 0, 0,
        // 1, 1, 2, 2. The product is taken in 64 bits so that large sizes do not overflow.
        source_column[x] = static_cast<int>(static_cast<long long>(x) * source->w / width);
    }
    // No source row is -1, so the first row is always copied from the source and never from a row
    // above the target.
    int previous_row = -1;
    for (int y = 0; y < target->h; ++y) {
        const int sy = static_cast<int>(static_cast<long long>(y) * source->h / target->h);
        // Rows are stepped by pitch, which can be larger than row_bytes when rows are padded.
        auto* dst_row = dst + y * target->pitch;
        if (sy == previous_row) {
            // Enlarging repeats source rows: the row just written is this one again.
            std::memcpy(dst_row, dst_row - target->pitch, row_bytes);
        } else {
            copy_row_nearest(src + sy * source->pitch, dst_row, source_column,
                             target->format->BytesPerPixel);
        }
        previous_row = sy;
    }
}

SurfacePtr scale_nearest(SDL_Surface* source, int width, int height) {
    SurfacePtr result = create_image(width, height, true);
    // The copy gives the source the same format as result, as scale_nearest_into needs, and leaves
    // the caller's surface unchanged.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(source, kImageFormat, 0));
    if (!converted) {
        throw_sdl_error("Cannot convert an image for scaling");
    }
    scale_nearest_into(converted.get(), result.get());
    // The scaled image is drawn the way its source is; blending stays the choice if the source's
    // mode cannot be read.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(source, &mode);
    SDL_SetSurfaceBlendMode(result.get(), mode);
    return result;
}

void blit(SDL_Surface* source, SDL_Surface* target, int x, int y) {
    // SDL writes the clipped rectangle back into destination, so it is a local that can change.
    // The size in it is ignored; the source sets how much is drawn.
    SDL_Rect destination{x, y, source->w, source->h};
    if (SDL_BlitSurface(source, nullptr, target, &destination) != 0) {
        throw_sdl_error("Cannot draw an image");
    }
}

void blit_area(SDL_Surface* source, const Rect& area, SDL_Surface* target) {
    if (area.w <= 0 || area.h <= 0) {
        return;
    }
    // The area is both source and destination, so its pixels land at the same coordinates in the
    // target.
    SDL_Rect from = area.to_sdl();
    SDL_Rect to = area.to_sdl();
    if (SDL_BlitSurface(source, &from, target, &to) != 0) {
        throw_sdl_error("Cannot draw an image");
    }
}

void clear_area(SDL_Surface* target, const Rect& area) {
    if (area.w <= 0 || area.h <= 0) {
        return;
    }
    const SDL_Rect span = area.to_sdl();
    // A fill replaces pixels instead of blending, so the zero value also clears the alpha where
    // the format has one.
    check_fill(SDL_FillRect(target, &span, 0));
}

void blit_centered(SDL_Surface* source, SDL_Surface* target, double cx, double cy) {
    // A 5x4 image centred on (10.7, 8.2) has its top left at (10 - 2, 8 - 2) = (8, 6).
    const Rect placed = Rect::centered(cx, cy, source->w, source->h);
    blit(source, target, placed.x, placed.y);
}

// x and y must lie inside the surface; they are not checked here.
SDL_Color read_pixel(const SDL_Surface* surface, int x, int y) {
    Uint32 value = 0;
    {
        // Locking only makes the pixels readable (an RLE image is unpacked); it changes none.
        const SurfaceLock lock(const_cast<SDL_Surface*>(surface));
        const int bpp = surface->format->BytesPerPixel;
        const auto* address =
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bpp;
        // Only the pixel's own bytes are copied, at most 4, and the rest of value stays zero.
        // SDL_GetRGBA then gives alpha 255 for a format without alpha.
        std::memcpy(&value, address, static_cast<size_t>(bpp));
    }
    SDL_Color color{};
    SDL_GetRGBA(value, surface->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

}  // namespace kelvara
