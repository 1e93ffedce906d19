/*
 * Answers repeated requests from two maps and does the slow work, opening a file or matching a
 * family, only on a miss.
 */
#include "text/font_cache.hpp"

#include "platform/font_file.hpp"
#include "platform/system_font.hpp"

namespace kelvara {

FontHandle FontCache::open(const std::string& path, int size) {
    const auto key = std::make_pair(path, size);
    if (auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second;
    }
    FontHandle font = open_font_file(path, size);
    fonts_.emplace(key, font);
    return font;
}

std::optional<std::string> FontCache::system_font_path(const std::string& family) {
    if (auto found = family_paths_.find(family); found != family_paths_.end()) {
        return found->second;
    }
    std::optional<std::string> path = find_system_font(family);
    // A family without a match is stored too, as an empty optional, so it is not searched for
    // again.
    family_paths_.emplace(family, path);
    return path;
}

}  // namespace kelvara
