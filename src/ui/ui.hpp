#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "context.hpp"
#include "platform/font_handle.hpp"
#include "platform/geometry.hpp"
#include "platform/sdl_handles.hpp"
#include "text/text.hpp"

namespace kelvara {

class Player;

// The heads-up display over the play field: time, size, level, thresholds, score, the
// level-progress bar and the playing track. It only reads the player.
class PlayerUI {
  public:
    // The bar measures against the player's own threshold.
    PlayerUI(const Context& context, const Player& player, std::uint32_t start_time);

    // Makes a new overlay when the window has changed size since the last one.
    void update();
    // The bar and the six texts on the overlay, then the overlay on the window.
    void draw();
    // The level-progress bar, near the bottom of the window.
    void draw_size_bar();
    // "Now Playing: " and the track's name (or "None"), straight onto the window.
    void draw_track_playing(const std::optional<std::string>& sound);
    // The overlay and the track line as the last draws left them, onto the window again:
    // nothing is rendered anew, so the time and every other figure stand still. A window that
    // has grown since gets them laid out for its present size.
    void draw_again();

    // The bar's outline and fill for the current window and player.
    struct SizeBar {
        Rect outline;
        Rect fill;
        Color fill_color;
    };
    SizeBar size_bar() const;
    // The six texts in drawing order, with their top-left corners.
    struct Line {
        std::string text;
        Point at;
    };
    std::array<Line, 6> lines() const;
    // The six texts' top-left corners, in the order of `lines`.
    std::array<Point, 6> places() const;

    SurfacePtr surface;
    Rect rect;
    std::uint32_t start_time;
    FontHandle font;

  private:
    void place_text(SDL_Surface* text, Point at);
    void lay_out_again();
    void clear_overlay();
    // The overlay's drawn areas onto the window (the rest of it is transparent).
    void show_overlay();
    void mark_drawn(const Rect& area);

    Context context_;
    const Player& player_;
    std::array<CachedText, 6> texts_;
    CachedText track_text_;
    // Only these parts of the overlay hold anything; the rest is fully transparent, so they
    // are the only parts that need clearing and blitting.
    std::vector<Rect> drawn_;
};

}  // namespace kelvara
