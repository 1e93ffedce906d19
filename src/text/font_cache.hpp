#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/font_handle.hpp"
#include "platform/sdl_handles.hpp"

namespace kelvara {

// Shares opened fonts by face and size so screens that rebuild their buttons every frame do
// not reopen the font file each time. The App owns the one cache; it must be dropped before
// the text library shuts down.
class FontCache {
  public:
    // The font of that file at that point size, opened on first request. Throws SdlError
    // naming the file and SDL's reason when it cannot be opened.
    FontHandle open(const std::string& path, int size);
    // The file fontconfig matches for a family, looked up once per family.
    std::optional<std::string> system_font_path(const std::string& family);
    // How many distinct faces and sizes have been opened so far.
    std::size_t open_count() const { return fonts_.size(); }

  private:
    std::map<std::pair<std::string, int>, FontHandle> fonts_;
    std::map<std::string, std::optional<std::string>> family_paths_;
};

}  // namespace kelvara
