#pragma once

#include <SDL.h>

#include <span>
#include <string>

#include "platform/geometry.hpp"
#include "platform/sdl_handles.hpp"

namespace kelvara {

// Every image the game makes is 32-bit ARGB, so blits and the pixel helpers agree on one layout.
inline constexpr Uint32 kImageFormat = SDL_PIXELFORMAT_ARGB8888;

// A new image of whole-pixel size (fractions are dropped). An opaque image blits without
// blending; one with alpha starts fully transparent.
SurfacePtr create_image(double width, double height, bool with_alpha = false);

// Loads a PNG converted for fast blitting with per-pixel alpha. Only PNGs: the file is checked
// as one before SDL_image reads it. Throws SdlError naming the file and the reason when it is
// missing, damaged, not a PNG or unreadable.
SurfacePtr load_image(const std::string& path);
// Loads a PNG in the pixel format it was stored in, set to blend with per-pixel alpha. For
// images that are only ever scaled (scaling converts anyway), this saves a conversion.
// Throws as load_image does.
SurfacePtr decode_image(const std::string& path);
// The same two from the bytes of a PNG file; `name` stands for the file in the errors. The
// loaders above read the file and come here, so both take one road through the checks.
SurfacePtr load_image(std::span<const unsigned char> png, const std::string& name);
SurfacePtr decode_image(std::span<const unsigned char> png, const std::string& name);

void fill(SDL_Surface* target, Color color);
// Width or height of 0 or less draws nothing; what lies outside the target is clipped.
void fill_rect(SDL_Surface* target, const Rect& rect, Color color);
// A filled disc: every pixel whose centre lies within `radius` of (cx, cy), so a radius r
// disc centred on (r, r) exactly fills a 2r x 2r image. Radius 0 or less draws nothing.
void fill_circle(SDL_Surface* target, int cx, int cy, int radius, Color color);
// An outline `line_width` pixels wide lying inside the rectangle's edge.
void draw_rect_outline(SDL_Surface* target, const Rect& rect, Color color, int line_width);
// Plain nearest-neighbour scaling: every target pixel takes the colour of one source pixel.
SurfacePtr scale_nearest(SDL_Surface* source, int width, int height);
// The same scaling into an existing image of the source's pixel format, filling all of it.
void scale_nearest_into(SDL_Surface* source, SDL_Surface* target);
// Blits the whole of `source` with its top-left corner at (x, y), blending per-pixel alpha.
void blit(SDL_Surface* source, SDL_Surface* target, int x, int y);
// Blits one area of `source` to the same place on `target`, blending per-pixel alpha.
void blit_area(SDL_Surface* source, const Rect& area, SDL_Surface* target);
// Makes an area of an image with alpha fully transparent; an empty area changes nothing.
void clear_area(SDL_Surface* target, const Rect& area);
// Blits `source` placed by its centre, as Rect::centered places a box.
void blit_centered(SDL_Surface* source, SDL_Surface* target, double cx, double cy);

// Reads one pixel of a surface as its RGBA colour (for tests and tools).
SDL_Color read_pixel(const SDL_Surface* surface, int x, int y);

}  // namespace kelvara
