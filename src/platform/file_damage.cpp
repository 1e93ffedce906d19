#include "platform/file_damage.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "platform/sdl_error.hpp"

namespace kelvara {
namespace {

constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Length, type, then the checksum after the data.
constexpr std::size_t kPngChunkFrame = 12;
constexpr std::size_t kPngHeaderLength = 13;
// Deflate never expands what it packed more than 1032 times, so the picture data a PNG holds
// bounds how many pixels it can fill.
constexpr std::uint64_t kDeflateMostExpansion = 1032;
constexpr std::array<std::uint32_t, 4> kFontVersions{0x00010000, 0x74727565, 0x4f54544f,
                                                     0x74797031};  // 1.0, true, OTTO, typ1
constexpr std::size_t kFontDirectoryStart = 12;
constexpr std::size_t kFontTableRecord = 16;

std::uint32_t big_endian(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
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

std::uint32_t png_crc(const std::vector<unsigned char>& bytes, std::size_t from, std::size_t size) {
    std::uint32_t crc = 0xffffffffU;
    for (std::size_t i = from; i < from + size; ++i) {
        crc = kCrcTable[(crc ^ bytes[i]) & 0xffU] ^ (crc >> 8);
    }
    return ~crc;
}

// A chunk or table name as it may be printed: damaged bytes could hold anything, a line
// break included, and the message must stay one line.
std::string printable_tag(const std::vector<unsigned char>& bytes, std::size_t at) {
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
void note_png_chunk(PngSize& size, const std::vector<unsigned char>& bytes, std::size_t at,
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

}  // namespace

std::optional<std::string> png_damage(const std::vector<unsigned char>& bytes) {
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
        if (png_crc(bytes, at + 4, length + 4) != big_endian(bytes, at + 8 + length, 4)) {
            return "chunk " + type + " is damaged (its checksum does not match)";
        }
        note_png_chunk(size, bytes, at, length, type);
        at += kPngChunkFrame + length;
        if (type == "IEND") {
            return png_size_fault(size);
        }
    }
}

std::optional<std::string> font_damage(const std::vector<unsigned char>& bytes) {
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
    return std::nullopt;
}

void throw_if_damaged(const std::string& path, DamageCheck check, const std::string& what) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    if (const std::optional<std::string> damage = check(bytes)) {
        throw SdlError(what + ": " + *damage);
    }
}

}  // namespace kelvara
