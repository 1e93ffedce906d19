#pragma once

#include <functional>

#include "platform/platform.hpp"
#include "platform/screen.hpp"

namespace kelvara {

class FontCache;
class StateManager;
class SoundManager;

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// The window size at start-up. A resize never changes it: the player measures the window
// against it when it scales.
inline constexpr Size kBaseSize{1200, 800};

// What every screen and game object shares, handed down by reference instead of globals:
// the window surface, the platform seams, the fonts opened so far and the base size.
struct Context {
    Screen& screen;
    Platform& platform;
    FontCache& fonts;
    Size base_size = kBaseSize;
};

// What the play field, the heads-up display and the tutorial need beyond a Context: the state
// manager they request changes from and the sound manager they play through. Game objects get
// this, never the App.
struct GameContext : Context {
    StateManager& state;
    SoundManager& sound;
};

// An operation of the App handed to a button or a menu: takes nothing, returns nothing.
using Action = std::function<void()>;

}  // namespace kelvara
