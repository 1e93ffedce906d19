#pragma once

#include <functional>

#include "platform/platform.hpp"
#include "platform/screen.hpp"

namespace kelvara {

class FontCache;

// What every screen and game object shares, handed down by reference instead of globals:
// the window surface, the platform seams and the fonts opened so far.
struct Context {
    Screen& screen;
    Platform& platform;
    FontCache& fonts;
};

// An operation of the App handed to a button or a menu: takes nothing, returns nothing.
using Action = std::function<void()>;

}  // namespace kelvara
