#pragma once

#include <SDL.h>

#include <cstddef>
#include <optional>

#include "platform/platform.hpp"
#include "ui/button.hpp"

namespace kelvara {

// The keyboard's and the pad's way through a menu: a focus on one of its buttons that moves
// through the active ones in list order, wrapping round, and chooses the focused one as a
// click would. While it shows, the focused label alone looks hovered; a mouse move hands the
// look back to the mouse.
class MenuFocus {
  public:
    // Follows one event: menu up and down move the focus, choose runs the focused button's
    // action after printing "<label> chosen with the keyboard" (or "with the game pad"), a
    // mouse move hides the focus. The first menu key while the focus is hidden only shows it,
    // on the first active button the first time, so that a key meant for the game that just
    // ended chooses nothing.
    void handle_event(const SDL_Event& event, const ButtonList& buttons, Platform& platform);
    // Back to the state of a menu that has never taken a key.
    void forget();
    // The focused button's place in the list while the focus shows.
    std::optional<std::size_t> shown() const;

  private:
    void show(const ButtonList& buttons);
    void step(const ButtonList& buttons, int direction);
    void choose(const ButtonList& buttons, Platform& platform, const char* device) const;

    std::optional<std::size_t> index_;
    bool shown_ = false;
};

}  // namespace kelvara
