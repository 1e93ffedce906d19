#include "platform/file_damage.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/sdl_error.hpp"
#include "platform/sdl_handles.hpp"

namespace kelvara {
namespace {

constexpr std::size_t kPngHeaderLength = 13;
// Deflate never expands what it packed more than 1032 times, so the picture data a PNG holds
// bounds how many pixels it can fill.
constexpr std::uint64_t kDeflateMostExpansion = 1032;
// Every version FreeType opens as one face: 1.0, true, OTTO, typ1, 2.0, and Apple's keyboard
// and list fonts. A fuzz run found a damaged 2.0 font passing unchecked when only the first
// four were known.
constexpr std::array<std::uint32_t, 7> kFontVersions{0x00010000, 0x74727565, 0x4f54544f, 0x74797031,
                                                     0x00020000, 0xa56b6264, 0xa56c7374};
constexpr std::size_t kFontDirectoryStart = 12;
constexpr std::size_t kFontTableRecord = 16;
// The em sizes a font may declare, in font units.
constexpr std::int64_t kFewestUnitsPerEm = 16;
constexpr std::int64_t kMostUnitsPerEm = 16384;
// Files are read in blocks of this many bytes.
constexpr std::size_t kReadBlock = 64 * 1024;
// SDL's streams over memory measure their bytes with an int.
constexpr std::size_t kMostFileBytes = std::numeric_limits<int>::max();

std::uint32_t big_endian(std::span<const unsigned char> bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

// The CRC-32 that PNG chunks carry, a byte at a time from a table of each byte's remainder.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
        std::uint32_t crc = byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320U & (0U - (crc & 1U)));
        }
        table[byte] = crc;
    }
    return table;
}();

// A chunk or table name as it may be printed: damaged bytes could hold anything, a line
// break included, and the message must stay one line.
std::string printable_tag(std::span<const unsigned char> bytes, std::size_t at) {
    std::string tag(bytes.begin() + static_cast<long>(at),
                    bytes.begin() + static_cast<long>(at) + 4);
    const bool letters = std::all_of(tag.begin(), tag.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '/' || c == ' ';
    });
    return letters ? tag : "with a damaged name";
}

// What a PNG's chunks say about its size, gathered on the way through them.
struct PngSize {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint64_t bits_per_pixel = 0;  // 0 until a header of the right length is seen
    std::uint64_t data_bytes = 0;
};

std::uint64_t png_channels(unsigned char color_type) {
    switch (color_type) {
        case 2:  // RGB
            return 3;
        case 4:  // grey and alpha
            return 2;
        case 6:  // RGBA
            return 4;
        default:  // grey, a palette, or a type the decoder refuses
            return 1;
    }
}

// `at` is where the chunk's length field starts.
void note_png_chunk(PngSize& size, std::span<const unsigned char> bytes, std::size_t at,
                    std::size_t length, const std::string& type) {
    if (type == "IHDR" && length == kPngHeaderLength) {
        size.width = big_endian(bytes, at + 8, 4);
        size.height = big_endian(bytes, at + 12, 4);
        size.bits_per_pixel = bytes[at + 16] * png_channels(bytes[at + 17]);
    } else if (type == "IDAT") {
        size.data_bytes += length;
    }
}

// A header that promises more pixels than the data could unpack to. The decoder sets aside
// the whole picture before it finds the data missing, so a damaged size in an otherwise whole
// file would cost seconds and gigabytes.
std::optional<std::string> png_size_fault(const PngSize& size) {
    if (size.bits_per_pixel == 0) {
        return std::nullopt;  // the decoder names a missing or unreadable header
    }
    const std::uint64_t most_pixels =
        size.data_bytes * kDeflateMostExpansion * 8 / size.bits_per_pixel;
    if (size.width * size.height <= most_pixels) {
        return std::nullopt;
    }
    return "its picture data is too short for a " + std::to_string(size.width) + " x " +
           std::to_string(size.height) + " picture";
}

std::int64_t signed_16(std::span<const unsigned char> bytes, std::size_t at) {
    return static_cast<std::int16_t>(big_endian(bytes, at, 2));
}

// Where a table lies in the file, by the directory, which has already been checked.
struct FontTable {
    std::size_t offset = 0;
    std::size_t length = 0;
};

std::optional<FontTable> find_font_table(std::span<const unsigned char> bytes, std::size_t tables,
                                         const char* tag) {
    for (std::size_t table = 0; table < tables; ++table) {
        const std::size_t record = kFontDirectoryStart + table * kFontTableRecord;
        if (std::equal(tag, tag + 4, bytes.begin() + static_cast<long>(record))) {
            return FontTable{big_endian(bytes, record + 8, 4), big_endian(bytes, record + 12, 4)};
        }
    }
    return std::nullopt;
}

// The line metrics of hhea (from byte 4) or OS/2 (typographic from 68, then Windows from 74).
bool lines_too_tall(std::span<const unsigned char> bytes, std::size_t at, std::int64_t most) {
    const std::int64_t ascender = signed_16(bytes, at);
    const std::int64_t descender = signed_16(bytes, at + 2);
    const std::int64_t gap = signed_16(bytes, at + 4);
    return std::abs(ascender) > most || std::abs(descender) > most || std::abs(gap) > most ||
           ascender - descender + gap > most;
}

bool glyphs_too_wide(std::span<const unsigned char> bytes, const FontTable& hhea,
                     const std::optional<FontTable>& hmtx, std::int64_t most) {
    if (big_endian(bytes, hhea.offset + 10, 2) > most) {
        return true;
    }
    if (!hmtx) {
        return false;
    }
    const std::size_t widths =
        std::min<std::size_t>(big_endian(bytes, hhea.offset + 34, 2), hmtx->length / 4);
    for (std::size_t glyph = 0; glyph < widths; ++glyph) {
        if (big_endian(bytes, hmtx->offset + glyph * 4, 2) > most) {
            return true;
        }
    }
    return false;
}

// What the horizontal header says of every line and glyph. SDL_ttf refuses to draw a text
// whose glyphs have no width, and a line whose top lies below its bottom draws nothing.
std::optional<std::string> horizontal_fault(std::span<const unsigned char> bytes,
                                            const FontTable& hhea,
                                            const std::optional<FontTable>& hmtx,
                                            std::int64_t most) {
    const std::int64_t ascender = signed_16(bytes, hhea.offset + 4);
    const std::int64_t descender = signed_16(bytes, hhea.offset + 6);
    // With neither set, FreeType takes the line from OS/2.
    if ((ascender != 0 || descender != 0) && ascender <= descender) {
        return "its lines have no height";
    }
    if (big_endian(bytes, hhea.offset + 10, 2) == 0) {
        return "its glyphs have no width";
    }
    if (glyphs_too_wide(bytes, hhea, hmtx, most)) {
        return "its glyph widths are out of proportion to its em";
    }
    return std::nullopt;
}

// Whether the file holds a table's first `fields` bytes. FreeType reads a table's fixed fields
// from where the table starts, whatever length the directory gives it, so a table that claims
// to be too short for them is read through to the bytes after it all the same.
bool holds_fields(std::span<const unsigned char> bytes, const std::optional<FontTable>& table,
                  std::size_t fields) {
    return table && bytes.size() - table->offset >= fields;
}

// Sizes out of all proportion to the em. Fields the file does not hold are left to FreeType,
// which refuses the font.
std::optional<std::string> font_size_fault(std::span<const unsigned char> bytes,
                                           std::size_t tables) {
    const std::optional<FontTable> head = find_font_table(bytes, tables, "head");
    if (!holds_fields(bytes, head, 54)) {
        return std::nullopt;
    }
    const std::int64_t units_per_em = big_endian(bytes, head->offset + 18, 2);
    if (units_per_em < kFewestUnitsPerEm || units_per_em > kMostUnitsPerEm) {
        return "its em size (" + std::to_string(units_per_em) + " units) is out of range";
    }
    const std::int64_t most = kMostFontEms * units_per_em;
    if (signed_16(bytes, head->offset + 40) - signed_16(bytes, head->offset + 36) > most ||
        signed_16(bytes, head->offset + 42) - signed_16(bytes, head->offset + 38) > most) {
        return kGlyphsOutOfProportion;
    }
    const std::optional<FontTable> hhea = find_font_table(bytes, tables, "hhea");
    const std::optional<FontTable> os2 = find_font_table(bytes, tables, "OS/2");
    if ((holds_fields(bytes, hhea, 36) && lines_too_tall(bytes, hhea->offset + 4, most)) ||
        (holds_fields(bytes, os2, 78) &&
         (lines_too_tall(bytes, os2->offset + 68, most) ||
          big_endian(bytes, os2->offset + 74, 2) + big_endian(bytes, os2->offset + 76, 2) >
              static_cast<std::uint32_t>(most)))) {
        return "its line spacing is out of proportion to its em";
    }
    if (holds_fields(bytes, hhea, 36)) {
        return horizontal_fault(bytes, *hhea, find_font_table(bytes, tables, "hmtx"), most);
    }
    return std::nullopt;
}

// SDL makes no stream over no bytes, but an empty file is still a file, and its decoder should
// refuse it for what it holds, as it does when it reads the file from its path.
SDL_RWops* empty_stream() {
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        return nullptr;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = [](SDL_RWops*) -> Sint64 { return 0; };
    // Every position is clamped to the end, which is the start.
    stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return 0; };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t {
        SDL_Unsupported();
        return 0;
    };
    stream->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

std::uint32_t png_crc(std::span<const unsigned char> type_and_data) {
    std::uint32_t crc = 0xffffffffU;
    for (const unsigned char byte : type_and_data) {
        crc = kCrcTable[(crc ^ byte) & 0xffU] ^ (crc >> 8);
    }
    return ~crc;
}

std::optional<std::string> png_damage(std::span<const unsigned char> bytes) {
    if (bytes.size() < kPngSignature.size() ||
        !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
        return "it is not a PNG picture";
    }
    std::size_t at = kPngSignature.size();
    PngSize size;
    while (true) {
        if (bytes.size() - at < kPngChunkFrame) {
            return "the file is cut short before its end chunk";
        }
        const std::size_t length = big_endian(bytes, at, 4);
        const std::string type = printable_tag(bytes, at + 4);
        if (bytes.size() - at - kPngChunkFrame < length) {
            return "the file is cut short inside chunk " + type;
        }
        if (png_crc(bytes.subspan(at + 4, length + 4)) != big_endian(bytes, at + 8 + length, 4)) {
            return "chunk " + type + " is damaged (its checksum does not match)";
        }
        note_png_chunk(size, bytes, at, length, type);
        at += kPngChunkFrame + length;
        if (type == "IEND") {
            return png_size_fault(size);
        }
    }
}

std::optional<std::string> font_damage(std::span<const unsigned char> bytes) {
    if (bytes.size() < kFontDirectoryStart ||
        std::find(kFontVersions.begin(), kFontVersions.end(), big_endian(bytes, 0, 4)) ==
            kFontVersions.end()) {
        return std::nullopt;
    }
    const std::size_t tables = big_endian(bytes, 4, 2);
    if (bytes.size() < kFontDirectoryStart + tables * kFontTableRecord) {
        return "the file is cut short inside its table directory";
    }
    for (std::size_t table = 0; table < tables; ++table) {
        const std::size_t record = kFontDirectoryStart + table * kFontTableRecord;
        const std::size_t offset = big_endian(bytes, record + 8, 4);
        const std::size_t length = big_endian(bytes, record + 12, 4);
        if (offset > bytes.size() || bytes.size() - offset < length) {
            return "the file is cut short inside table " + printable_tag(bytes, record);
        }
    }
    return font_size_fault(bytes, tables);
}

void throw_if_damaged(std::span<const unsigned char> bytes, DamageCheck check,
                      const std::string& what) {
    if (const std::optional<std::string> damage = check(bytes)) {
        throw SdlError(what + ": " + *damage);
    }
}

std::vector<unsigned char> read_whole_file(const std::string& path, const std::string& what) {
    const StreamPtr file(SDL_RWFromFile(path.c_str(), "rb"));
    if (!file) {
        throw_sdl_error(what);
    }
    // Read to the end rather than to the size the file claims: a file that cannot be read
    // through (a folder) reads as empty and is refused as what it is not.
    std::vector<unsigned char> bytes;
    std::array<unsigned char, kReadBlock> block{};
    while (const std::size_t got = SDL_RWread(file.get(), block.data(), 1, block.size())) {
        if (kMostFileBytes - bytes.size() < got) {
            throw SdlError(what + ": the file is larger than 2 GB");
        }
        bytes.insert(bytes.end(), block.begin(), block.begin() + static_cast<long>(got));
    }
    return bytes;
}

SDL_RWops* memory_stream(std::span<const unsigned char> bytes) {
    if (bytes.empty()) {
        return empty_stream();
    }
    // No more than an int holds: read_whole_file refuses any larger file.
    return SDL_RWFromConstMem(bytes.data(),
                              static_cast<int>(std::min(bytes.size(), kMostFileBytes)));
}

}  // namespace kelvara
