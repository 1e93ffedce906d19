#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelvara {

// Damage in a file that its decoder would not report plainly. libpng writes a line of its own
// to standard error before it gives up on a PNG, and FreeType draws every glyph past the end of
// a cut-short font as a blank, so the game looks at these files itself before decoding them.
// Each check returns what is wrong, or nothing when the file is whole.
using DamageCheck = std::optional<std::string> (*)(const std::vector<unsigned char>& bytes);

// A PNG signature, then every chunk complete and matching its checksum, up to IEND, and
// picture data enough for the size the header declares. Every picture of the game is a PNG,
// and anything else is refused here: SDL_image would hand it to whichever other decoder claims
// its first bytes, and those are more than the game needs to trust (its SVG reader loses
// memory on a file of just "<svg").
std::optional<std::string> png_damage(const std::vector<unsigned char>& bytes);
// Every table of a TrueType or OpenType font inside the file. Other kinds of font are left to
// the decoder, which gives the reason when it cannot read them: the heads-up display takes
// whatever face the system offers.
std::optional<std::string> font_damage(const std::vector<unsigned char>& bytes);

// Reads the file and throws SdlError "`what`: <the damage>" when the check finds any. A file
// that cannot be read is left to the decoder, which names the reason.
void throw_if_damaged(const std::string& path, DamageCheck check, const std::string& what);

}  // namespace kelvara
