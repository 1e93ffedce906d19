#pragma once

#include <SDL_rect.h>
#include <SDL_stdinc.h>

#include <cmath>

namespace kelvara {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// Floor division of whole numbers, as the layouts use it (-7 div 2 is -4, not -3).
constexpr int floor_div(int a, int b) {
    const int quotient = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? quotient - 1 : quotient;
}

// Fractions become whole pixels by dropping the fraction (toward zero).
inline int trunc_to_int(double value) {
    return static_cast<int>(std::trunc(value));
}

// An integer rectangle. Collision compares interiors only, so touching edges and empty
// rectangles never collide; a point is inside when left <= x < right and top <= y < bottom.
struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool operator==(const Rect&) const = default;

    int left() const { return x; }
    int top() const { return y; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    int centerx() const { return x + floor_div(w, 2); }
    int centery() const { return y + floor_div(h, 2); }
    Point center() const { return {centerx(), centery()}; }

    void set_center(double cx, double cy) {
        x = trunc_to_int(cx) - floor_div(w, 2);
        y = trunc_to_int(cy) - floor_div(h, 2);
    }
    void set_bottom(double b) { y = trunc_to_int(b) - h; }
    void set_topleft(double left, double top) {
        x = trunc_to_int(left);
        y = trunc_to_int(top);
    }

    bool contains(Point p) const { return x <= p.x && p.x < right() && y <= p.y && p.y < bottom(); }
    bool collides(const Rect& other) const {
        if (w <= 0 || h <= 0 || other.w <= 0 || other.h <= 0) {
            return false;
        }
        return x < other.right() && other.x < right() && y < other.bottom() && other.y < bottom();
    }

    SDL_Rect to_sdl() const { return SDL_Rect{x, y, w, h}; }

    // A rect of the given size whose centre is (cx, cy), placed as set_center places it.
    static Rect centered(double cx, double cy, int width, int height) {
        Rect rect{0, 0, width, height};
        rect.set_center(cx, cy);
        return rect;
    }
};

struct Color {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    bool operator==(const Color&) const = default;
};

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kRed{255, 0, 0};

}  // namespace kelvara
