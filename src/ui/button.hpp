#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "context.hpp"
#include "platform/font_handle.hpp"
#include "platform/geometry.hpp"
#include "platform/sdl_handles.hpp"

namespace kelvara {

// A clickable black box with a red outline and a centred label. It remembers nothing between
// frames: hovering is decided from the mouse position each time it is drawn.
class Button {
  public:
    // The box is width x height centred on (x, y), fractions of the centre dropped.
    Button(Context context, std::string text, double x, double y, int width, int height,
           Color text_unhovered_color, Color text_hovered_color, Action action = {},
           bool active = true);

    void draw(SDL_Surface* screen, Point mouse_pos);
    // Draws the label in its hovered colour or not, as told: a keyboard focus decides it.
    void draw_looking(SDL_Surface* screen, bool hovered);
    // When active and the mouse is inside the box, prints the click line and then runs the
    // action; otherwise does nothing. The line comes first, so it is printed even when the
    // action ends the program or replaces the screen that owns this button.
    void is_clicked(Point mouse_pos, bool mouse_click);
    bool is_hovered(Point mouse_pos) const { return rect.contains(mouse_pos); }
    std::string click_line(Point mouse_pos) const;

    std::string text;
    double x;
    double y;
    int width;
    int height;
    FontHandle font;
    Action action;
    bool active;
    Color text_unhovered_color;
    Color text_hovered_color;
    Color color = kBlack;
    SurfacePtr text_surface;
    Rect rect;
    Rect text_rect;

  private:
    void render_label(Color text_color);

    Context context_;
    // The colour text_surface was rendered in: the label is rendered again only when the
    // colour changes, which gives the same pixels as rendering it on every draw.
    Color text_surface_color_;
};

using ButtonList = std::vector<std::shared_ptr<Button>>;

// One button as a screen lays it out: label, centre, box size, colours and action. Screens
// describe their buttons as a list of rows for the current window size and build them here.
struct ButtonRow {
    std::string label;
    double x = 0;
    double y = 0;
    int width = 0;
    int height = 0;
    Color text_color;
    Color hovered_color;
    Action action = {};
    bool active = true;
};

ButtonList build_buttons(const Context& context, const std::vector<ButtonRow>& rows);

// Offers a click to every button in list order, without stopping at the first hit. It walks
// its own copy of the list, so an action that rebuilds or drops the owner's list (or the owner)
// cannot pull a button out from under the walk.
void click_buttons(ButtonList buttons, Point mouse_pos);
void draw_buttons(const ButtonList& buttons, SDL_Surface* screen, Point mouse_pos);
// As above, except that while a keyboard or pad focus shows (`focused`), the focused button
// alone looks hovered, wherever the mouse is.
void draw_buttons(const ButtonList& buttons, SDL_Surface* screen, Point mouse_pos,
                  std::optional<std::size_t> focused);

}  // namespace kelvara
