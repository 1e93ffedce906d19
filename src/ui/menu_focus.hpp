#pragma once

#include <SDL.h>

#include <cstddef>
#include <optional>

#include "platform/geometry.hpp"
#include "platform/platform.hpp"
#include "ui/button.hpp"

namespace kelvara {

// The keyboard's and the pad's way through a menu: a focus on one of its buttons that moves
// through the active ones in list order, wrapping round, and chooses the focused one as a
// click would. The pointer carries the focus too: moving onto an active button puts the focus
// there, so the mouse and the keys never disagree about where the player is. While a key has
// the look, the focused label alone looks hovered; a mouse move hands the look back to the
// mouse.
class MenuFocus {
  public:
    // Follows one event. A mouse move onto an active button focuses it; elsewhere it leaves
    // the focus where it was. Menu up and down move the focus; with none yet, down lands on the
    // first active button and up on the last. Choose runs the focused button's action after
    // printing "<label> chosen with the keyboard" (or "with the game pad"), but only while the
    // player can see the focus; otherwise it only shows it, so that a key meant for the game
    // that just ended chooses nothing.
    void handle_event(const SDL_Event& event, const ButtonList& buttons, Platform& platform);
    // Back to the state of a menu that has never taken a key nor seen the pointer move.
    void forget();
    // The focused button's place in the list while a key has the look.
    std::optional<std::size_t> shown() const;

  private:
    void follow_pointer(const ButtonList& buttons, Point pointer);
    bool has_focus(const ButtonList& buttons) const;
    void land(const ButtonList& buttons, int direction);
    void step(const ButtonList& buttons, int direction);
    bool seen(const ButtonList& buttons, Point pointer) const;
    void choose(const ButtonList& buttons, Platform& platform, const char* device) const;

    std::optional<std::size_t> index_;
    // Whether a key has the look; a mouse move gives it back to the mouse.
    bool shown_ = false;
};

}  // namespace kelvara
