#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/font_handle.hpp"

namespace kelvara {

// Opens a font file at a point size: our own look at its tables, then SDL_ttf. The font is
// read into memory, and SDL_ttf reads its glyphs from there for as long as it is open. Throws
// SdlError "Cannot open font \"<path>\": <reason>" when it is missing, damaged or unreadable.
FontHandle open_font_file(const std::string& path, int point_size);
// The same from the bytes of a font file, which the font keeps; `name` stands for the file in
// the errors. open_font_file reads the file and comes here, so both take one road.
FontHandle open_font_bytes(std::shared_ptr<const std::vector<unsigned char>> bytes, int point_size,
                           const std::string& name);

}  // namespace kelvara
