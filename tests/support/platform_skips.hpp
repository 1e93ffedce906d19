#pragma once

#include "platform/system_font.hpp"

namespace kelvara::testing {

// The same tests run on Linux and, cross-built, on Windows (under Wine here). A test that needs
// what one of them lacks is skipped there, saying why.

#ifdef _WIN32
inline constexpr bool on_windows = true;
#else
inline constexpr bool on_windows = false;
#endif

// Whether the system font the heads-up display asks for is installed. Wine has no Arial: the
// stand-in then draws the display's texts, in other places than a test of Arial's expects.
inline bool has_arial() {
    return find_system_font("Arial").has_value();
}

}  // namespace kelvara::testing
