/*
 * Lays out, draws and clicks framed text buttons. Screens turn rows into shared buttons, then pass
 * the list to the draw and click functions, which hand each button the mouse position or a focus
 * decision. Drawing picks the label colour and reuses the rendered label while that colour stays
 * the same.
 */
#include "ui/button.hpp"

#include <utility>

#include "platform/image.hpp"
#include "text/font.hpp"
#include "text/text.hpp"

namespace kelvara {

namespace {

constexpr int kOutlineWidth = 2;

std::string framed(const Rect& rect) {
    return "[" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " +
           std::to_string(rect.w) + ", " + std::to_string(rect.h) + "]";
}

}  // namespace

Button::Button(Context context, std::string text, double x, double y, int width, int height,
               Color text_unhovered_color, Color text_hovered_color, Action action, bool active)
    : text(std::move(text)),
      x(x),
      y(y),
      width(width),
      height(height),
      font(FontEngine(context.fonts, font_kind::button).font),
      action(std::move(action)),
      active(active),
      text_unhovered_color(text_unhovered_color),
      text_hovered_color(text_hovered_color),
      rect(Rect::centered(x, y, width, height)),
      context_(context) {
    // Needs text, font and rect already set; it gives the label an image and a place before the
    // first draw.
    render_label(text_unhovered_color);
}

void Button::draw(SDL_Surface* screen, Point mouse_pos) {
    draw_looking(screen, is_hovered(mouse_pos));
}

void Button::draw_looking(SDL_Surface* screen, bool hovered) {
    render_label(hovered ? text_hovered_color : text_unhovered_color);
    // The fill covers the whole box, so the outline and then the label must come after it.
    fill_rect(screen, rect, color);
    draw_rect_outline(screen, rect, kRed, kOutlineWidth);
    blit(text_surface.get(), screen, text_rect.x, text_rect.y);
}

void Button::is_clicked(Point mouse_pos, bool mouse_click) {
    if (!active || !is_hovered(mouse_pos) || !mouse_click) {
        return;
    }
    context_.platform.print_line(click_line(mouse_pos));
    // An empty action is allowed: the click is still printed. Nothing here touches the button once
    // the action has run.
    if (action) {
        action();
    }
}

// A "Play" button of 200 x 50 centred on (400, 300), clicked at (410, 300), gives "Play clicked at
// (410, 300), rect: [300, 275, 200, 50]".
std::string Button::click_line(Point mouse_pos) const {
    return text + " clicked at (" + std::to_string(mouse_pos.x) + ", " +
           std::to_string(mouse_pos.y) + "), rect: " + framed(rect);
}

void Button::render_label(Color text_color) {
    // The null test forces the first render, whatever colour the stored one starts with.
    if (!text_surface || text_color != text_surface_color_) {
        text_surface = render_text(font.get(), text, text_color);
        text_surface_color_ = text_color;
    }
    // Worked out on every call, so the label stays centred when `rect` changes, even if its image
    // is reused.
    text_rect = Rect::centered(rect.centerx(), rect.centery(), text_surface->w, text_surface->h);
}

ButtonList build_buttons(const Context& context, const std::vector<ButtonRow>& rows) {
    ButtonList buttons;
    buttons.reserve(rows.size());
    for (const ButtonRow& row : rows) {
        buttons.push_back(std::make_shared<Button>(context, row.label, row.x, row.y, row.width,
                                                   row.height, row.text_color, row.hovered_color,
                                                   row.action, row.active));
    }
    return buttons;
}

void click_buttons(ButtonList buttons, Point mouse_pos) {
    for (const std::shared_ptr<Button>& button : buttons) {
        button->is_clicked(mouse_pos, true);
    }
}

void draw_buttons(const ButtonList& buttons, SDL_Surface* screen, Point mouse_pos) {
    for (const std::shared_ptr<Button>& button : buttons) {
        button->draw(screen, mouse_pos);
    }
}

void draw_buttons(const ButtonList& buttons, SDL_Surface* screen, Point mouse_pos,
                  std::optional<std::size_t> focused) {
    if (!focused) {
        draw_buttons(buttons, screen, mouse_pos);
        return;
    }
    // The index counts in list order, which is the order of the rows; one past the end leaves
    // every button unhovered.
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        buttons[index]->draw_looking(screen, index == *focused);
    }
}

}  // namespace kelvara
