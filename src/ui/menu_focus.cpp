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
        shown_ = false;
        return;
    }
    const PressedActions pressed = pressed_actions(event);
    const bool up = pressed.has(GameAction::menu_up);
    const bool down = pressed.has(GameAction::menu_down);
    const bool chosen = pressed.has(GameAction::choose);
    if (!up && !down && !chosen) {
        return;
    }
    if (!shown_ || !index_ || *index_ >= buttons.size()) {
        show(buttons);
    } else if (up || down) {
        step(buttons, down ? 1 : -1);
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

void MenuFocus::show(const ButtonList& buttons) {
    if (!index_ || *index_ >= buttons.size() || !buttons[*index_]->active) {
        // Searching forward from the last place finds the first active button.
        index_ = buttons.empty() ? std::nullopt : next_active(buttons, buttons.size() - 1, 1);
    }
    shown_ = index_.has_value();
}

void MenuFocus::step(const ButtonList& buttons, int direction) {
    index_ = next_active(buttons, *index_, direction);
    shown_ = index_.has_value();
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
