#include "ui/ui.hpp"

#include <algorithm>
#include <cstdio>

#include "entities/player.hpp"
#include "platform/image.hpp"
#include "ui/font.hpp"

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

std::array<PlayerUI::Line, 6> PlayerUI::lines() const {
    const std::uint32_t elapsed = context_.platform.ticks() - start_time;
    const int w = context_.screen.width();
    return {{
        {play_time(elapsed), {10, 10}},
        {"Size: " + std::to_string(trunc_to_int(player_.size)), {10, 40}},
        {"Level: " + std::to_string(player_.current_level - 1), {10, 70}},
        {"Snow Fall Threshold: " + std::to_string(player_.snow_fall_threshold), {10, 100}},
        {"Size to level up: " + std::to_string(player_.level_up_size), {10, 130}},
        {"Score: " + std::to_string(player_.score), {w - kScoreLeftOfRightEdge, 10}},
    }};
}

void PlayerUI::draw() {
    clear_overlay();
    draw_size_bar();
    const std::array<Line, 6> shown = lines();
    for (std::size_t index = 0; index < shown.size(); ++index) {
        SDL_Surface* text = texts_[index].render(font.get(), shown[index].text, kWhite);
        blit(text, surface.get(), shown[index].at.x, shown[index].at.y);
        mark_drawn({shown[index].at.x, shown[index].at.y, text->w, text->h});
    }
    show_overlay();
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
    show_overlay();
    if (SDL_Surface* track = track_text_.last()) {
        blit(track, context_.screen.draw_target(), kTrackPlace.x, kTrackPlace.y);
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
