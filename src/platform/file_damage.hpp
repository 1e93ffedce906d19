#pragma once

#include <SDL_rwops.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelvara {

// Damage in a file that its decoder would not report plainly. libpng writes a line of its own
// to standard error before it gives up on a PNG, and FreeType draws every glyph past the end of
// a cut-short font as a blank, so the game looks at these files itself before decoding them.
// Each check returns what is wrong, or nothing when the file is whole.
using DamageCheck = std::optional<std::string> (*)(std::span<const unsigned char> bytes);

// A PNG signature, then every chunk complete and matching its checksum, up to IEND, and
// picture data enough for the size the header declares. Every picture of the game is a PNG,
// and anything else is refused here: SDL_image would hand it to whichever other decoder claims
// its first bytes, and those are more than the game needs to trust (its SVG reader loses
// memory on a file of just "<svg").
std::optional<std::string> png_damage(std::span<const unsigned char> bytes);
// Every table of a TrueType or OpenType font inside the file. Other kinds of font are left to
// the decoder, which gives the reason when it cannot read them: the heads-up display takes
// whatever face the system offers.
std::optional<std::string> font_damage(std::span<const unsigned char> bytes);
// How many ems a glyph or a line may measure. Real faces stay within three or four; SDL_ttf
// makes every text as large as the metrics say, and a damaged width or line gap can ask it for
// a picture of gigabytes that takes seconds to draw.
inline constexpr int kMostFontEms = 8;
// What a font whose glyphs reach past that bound is refused for, by its tables or its outlines.
inline constexpr const char* kGlyphsOutOfProportion = "its glyphs are out of proportion to its em";

// How a PNG frames its chunks: the signature, then each chunk as its length, its type, its
// data and the checksum of type and data.
inline constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P',  'N',  'G',
                                                            '\r', '\n', 0x1a, '\n'};
inline constexpr std::size_t kPngChunkFrame = 12;
// The CRC-32 a PNG chunk carries, over its type and data.
std::uint32_t png_crc(std::span<const unsigned char> type_and_data);

// Throws SdlError "`what`: <the damage>" when the check finds any.
void throw_if_damaged(std::span<const unsigned char> bytes, DamageCheck check,
                      const std::string& what);

// The whole of a file, read the way SDL's decoders would read it from its path. Throws SdlError
// "`what`: <SDL's reason>" when it cannot be opened, so a missing file reads as it always has.
std::vector<unsigned char> read_whole_file(const std::string& path, const std::string& what);
// A stream over bytes in memory for a decoder, which reads the file from there; the bytes
// must outlive it.
SDL_RWops* memory_stream(std::span<const unsigned char> bytes);

}  // namespace kelvara
