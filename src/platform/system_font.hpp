#pragma once

#include <optional>
#include <string>

namespace kelvara {

// The file of the installed font that fontconfig picks for a family name (its best match,
// which may be a metric-compatible substitute), or nothing when fontconfig finds none.
std::optional<std::string> find_system_font(const std::string& family);

}  // namespace kelvara
