#include "platform/system_font.hpp"

namespace kelvara {

// A page cannot reach the player's installed fonts: the build bundles Liberation Sans, the
// face fontconfig gives for Arial on Debian, and every family comes to it.
std::optional<std::string> find_system_font(const std::string&) {
    return std::string(KELVARA_BUNDLED_FONT);
}

}  // namespace kelvara
