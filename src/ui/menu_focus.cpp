#include "ui/menu_focus.hpp"

#include <memory>
#include <string>

namespace kelvara {

namespace {

std::optional<std::size_t> next_active(const ButtonList& buttons, std::size_t from, int direction) {
    const auto count = static_cast<long>(buttons.size());
    long index = static_cast<long>(from);
    for (long tried = 0; tried < count; ++tried) {
        index = ((index + direction) % count + count) % count;
        if (buttons[static_cast<std::size_t>(index)]->active) {
            return static_cast<std::size_t>(index);
        }
    }
    return std::nullopt;
}

const char* device_of(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN ? "keyboard" : "game pad";
}

}  // namespace

void MenuFocus::handle_event(const SDL_Event& event, const ButtonList& buttons,
                             Platform& platform) {
    if (event.type == SDL_MOUSEMOTION) {
        follow_pointer(buttons, platform.mouse_position());
        return;
    }
    const PressedActions pressed = pressed_actions(event);
    const bool up = pressed.has(GameAction::menu_up);
    const bool down = pressed.has(GameAction::menu_down);
    const bool chosen = pressed.has(GameAction::choose);
    if (!up && !down && !chosen) {
        return;
    }
    if (!has_focus(buttons)) {
        land(buttons, up ? -1 : 1);
    } else if (up || down) {
        step(buttons, down ? 1 : -1);
    } else if (!seen(buttons, platform.mouse_position())) {
        shown_ = true;
    } else {
        choose(buttons, platform, device_of(event));
    }
}

void MenuFocus::forget() {
    index_.reset();
    shown_ = false;
}

std::optional<std::size_t> MenuFocus::shown() const {
    return shown_ ? index_ : std::nullopt;
}

void MenuFocus::follow_pointer(const ButtonList& buttons, Point pointer) {
    shown_ = false;
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        if (buttons[index]->active && buttons[index]->is_hovered(pointer)) {
            index_ = index;
            return;
        }
    }
}

bool MenuFocus::has_focus(const ButtonList& buttons) const {
    return index_ && *index_ < buttons.size() && buttons[*index_]->active;
}

void MenuFocus::land(const ButtonList& buttons, int direction) {
    // Searching from just past the other end finds the first active button going down and
    // the last going up.
    const std::size_t from = direction > 0 ? buttons.size() - 1 : 0;
    index_ = buttons.empty() ? std::nullopt : next_active(buttons, from, direction);
    shown_ = index_.has_value();
}

void MenuFocus::step(const ButtonList& buttons, int direction) {
    index_ = next_active(buttons, *index_, direction);
    shown_ = index_.has_value();
}

// The player sees the focus while a key has the look, or while the pointer rests on the
// focused button and so makes it look hovered.
bool MenuFocus::seen(const ButtonList& buttons, Point pointer) const {
    return shown_ || buttons[*index_]->is_hovered(pointer);
}

void MenuFocus::choose(const ButtonList& buttons, Platform& platform, const char* device) const {
    // Held here: the action may rebuild the owner's list or drop the owner.
    const std::shared_ptr<Button> button = buttons[*index_];
    platform.print_line(button->text + " chosen with the " + device);
    if (button->action) {
        button->action();
    }
}

}  // namespace kelvara
