#include "ui/ui.hpp"

#include <algorithm>
#include <cstdio>

#include "entities/player.hpp"
#include "platform/image.hpp"
#include "text/font.hpp"

namespace kelvara {

namespace {

constexpr int kBarHeight = 20;
constexpr int kBarRiseFromBottom = 50;
constexpr int kBarOutlineWidth = 2;
constexpr int kBarInset = 2;
constexpr int kScoreLeftOfRightEdge = 200;
constexpr Point kTrackPlace{10, 160};

std::string two_digits(long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", value);
    return text;
}

std::string play_time(std::uint32_t elapsed_ms) {
    const long long seconds = (elapsed_ms / 1000) % 60;
    const long long minutes = elapsed_ms / 60000;
    return "Time: " + two_digits(minutes) + ":" + two_digits(seconds);
}

Rect united(const Rect& a, const Rect& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return {left, top, std::max(a.right(), b.right()) - left,
            std::max(a.bottom(), b.bottom()) - top};
}

}  // namespace

PlayerUI::PlayerUI(const Context& context, const Player& player, std::uint32_t start_time)
    : surface(create_image(context.screen.width(), context.screen.height(), true)),
      rect{0, 0, surface->w, surface->h},
      start_time(start_time),
      font(FontEngine(context.fonts, font_kind::ui).font),
      context_(context),
      player_(player) {}

void PlayerUI::update() {
    if (surface->w == context_.screen.width() && surface->h == context_.screen.height()) {
        return;
    }
    surface = create_image(context_.screen.width(), context_.screen.height(), true);
    rect = {0, 0, surface->w, surface->h};
    drawn_.clear();
}

std::array<Point, 6> PlayerUI::places() const {
    const int w = context_.screen.width();
    return {{{10, 10}, {10, 40}, {10, 70}, {10, 100}, {10, 130}, {w - kScoreLeftOfRightEdge, 10}}};
}

std::array<PlayerUI::Line, 6> PlayerUI::lines() const {
    const std::uint32_t elapsed = context_.platform.ticks() - start_time;
    const std::array<Point, 6> at = places();
    return {{
        {play_time(elapsed), at[0]},
        {"Size: " + std::to_string(trunc_to_int(player_.size)), at[1]},
        {"Level: " + std::to_string(display_level(player_.current_level)), at[2]},
        {"Snow Fall Threshold: " + std::to_string(player_.snow_fall_threshold), at[3]},
        {"Size to level up: " + std::to_string(player_.level_up_size), at[4]},
        {"Score: " + std::to_string(player_.score), at[5]},
    }};
}

void PlayerUI::draw() {
    clear_overlay();
    draw_size_bar();
    const std::array<Line, 6> shown = lines();
    for (std::size_t index = 0; index < shown.size(); ++index) {
        place_text(texts_[index].render(font.get(), shown[index].text, kWhite), shown[index].at);
    }
    show_overlay();
}

void PlayerUI::place_text(SDL_Surface* text, Point at) {
    blit(text, surface.get(), at.x, at.y);
    mark_drawn({at.x, at.y, text->w, text->h});
}

PlayerUI::SizeBar PlayerUI::size_bar() const {
    const int w = context_.screen.width();
    const int h = context_.screen.height();
    const int bar_width = floor_div(w, 2);
    const double size_average = (player_.width + player_.height) / 2;
    // A level reducer can bring the threshold to zero or below for a frame; the ball has then
    // more than reached it, so the bar shows full rather than dividing by it.
    const double progress =
        player_.level_up_size > 0 ? std::min(size_average / player_.level_up_size, 1.0) : 1.0;
    const Rect outline{floor_div(w, 4), h - kBarRiseFromBottom, bar_width, kBarHeight};
    const Rect fill{outline.x + kBarInset, outline.y + kBarInset,
                    trunc_to_int(bar_width * progress - 2 * kBarInset), kBarHeight - 2 * kBarInset};
    const Color color{static_cast<Uint8>(trunc_to_int(255 * (1 - progress))),
                      static_cast<Uint8>(trunc_to_int(255 * progress)), 0};
    return {outline, fill, color};
}

void PlayerUI::draw_size_bar() {
    const SizeBar bar = size_bar();
    fill_rect(surface.get(), bar.fill, bar.fill_color);
    draw_rect_outline(surface.get(), bar.outline, kWhite, kBarOutlineWidth);
    mark_drawn(bar.outline);
}

void PlayerUI::draw_track_playing(const std::optional<std::string>& sound) {
    SDL_Surface* text =
        track_text_.render(font.get(), "Now Playing: " + sound.value_or("None"), kWhite);
    blit(text, context_.screen.draw_target(), kTrackPlace.x, kTrackPlace.y);
}

void PlayerUI::draw_again() {
    if (surface->w < context_.screen.width() || surface->h < context_.screen.height()) {
        lay_out_again();
    }
    show_overlay();
    if (SDL_Surface* track = track_text_.last()) {
        blit(track, context_.screen.draw_target(), kTrackPlace.x, kTrackPlace.y);
    }
}

// An overlay made for a smaller window holds only what fitted in it: the texts it cut off
// would stay cut in the larger one. A new overlay for the present size takes the bar and the
// texts as the last draw rendered them. A larger overlay shows in a smaller window as it is.
void PlayerUI::lay_out_again() {
    update();
    draw_size_bar();
    const std::array<Point, 6> at = places();
    for (std::size_t index = 0; index < texts_.size(); ++index) {
        if (SDL_Surface* text = texts_[index].last()) {
            place_text(text, at[index]);
        }
    }
}

void PlayerUI::show_overlay() {
    for (const Rect& area : drawn_) {
        blit_area(surface.get(), area, context_.screen.draw_target());
    }
}

void PlayerUI::clear_overlay() {
    for (const Rect& area : drawn_) {
        clear_area(surface.get(), area);
    }
    drawn_.clear();
}

void PlayerUI::mark_drawn(const Rect& area) {
    // Overlapping parts are merged: blitting a shared part twice would blend its
    // half-transparent edges twice. In a narrow window the score can reach the time.
    Rect merged = area;
    for (auto other = drawn_.begin(); other != drawn_.end();) {
        if (merged.collides(*other)) {
            merged = united(merged, *other);
            drawn_.erase(other);
            other = drawn_.begin();
        } else {
            ++other;
        }
    }
    drawn_.push_back(merged);
}

}  // namespace kelvara
