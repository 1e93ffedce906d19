#pragma once

#include <stdexcept>
#include <string>

namespace kelvara {

// A failure of the media layer. The message names what was attempted (a file, a device)
// followed by SDL's own reason, so main can print it as one line and stop.
class SdlError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws an SdlError whose message is `what` followed by ": " and SDL's current error text.
[[noreturn]] void throw_sdl_error(const std::string& what);

}  // namespace kelvara
