#include "platform/file_damage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl_error.hpp"
#include "support/fixture_files.hpp"

namespace kelvara {
namespace {

using Bytes = std::vector<unsigned char>;

// The game's own files, generated into the folder the tests run in.
Bytes read_bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

Bytes cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

const Bytes kNotAnyOfThem{'j', 'u', 's', 't', ' ', 't', 'e', 'x', 't', ' ', 'h', 'e', 'r', 'e'};

TEST(FileDamageTest, AWholePngPassesAndEveryCutOrFlippedByteAfterItsSignatureIsFound) {
    const Bytes png = read_bytes("images/icon.png");
    ASSERT_GT(png.size(), 8U);
    EXPECT_EQ(png_damage(png), std::nullopt);
    for (std::size_t size = 8; size < png.size(); ++size) {
        ASSERT_NE(png_damage(cut(png, size)), std::nullopt) << "cut to " << size;
    }
    for (std::size_t at = 8; at < png.size(); ++at) {
        Bytes flipped = png;
        flipped[at] ^= 0x20;
        ASSERT_NE(png_damage(flipped), std::nullopt) << "byte " << at << " flipped";
    }
    EXPECT_EQ(png_damage(kNotAnyOfThem), "it is not a PNG picture");
    EXPECT_EQ(png_damage({}), "it is not a PNG picture");
}

TEST(FileDamageTest, APngCutShortOrDamagedIsNamedByItsChunk) {
    const Bytes png = read_bytes("images/title.png");
    EXPECT_EQ(png_damage(cut(png, png.size() / 2)), "the file is cut short inside chunk IDAT");
    EXPECT_EQ(png_damage(cut(png, png.size() - 6)), "the file is cut short before its end chunk");
    Bytes flipped = png;
    flipped[png.size() / 2] ^= 0x01;
    EXPECT_EQ(png_damage(flipped), "chunk IDAT is damaged (its checksum does not match)");
}

std::uint32_t big_endian_32(const Bytes& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

void put_big_endian_32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
    }
}

// PNG's CRC-32, a bit at a time.
std::uint32_t chunk_crc(const Bytes& bytes, std::size_t from, std::size_t size) {
    std::uint32_t crc = 0xffffffffU;
    for (std::size_t i = from; i < from + size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1U) != 0 ? (crc >> 1) ^ 0xedb88320U : crc >> 1;
        }
    }
    return ~crc;
}

// The header chunk comes first, right after the signature: its length, type, 13 bytes of
// data (width, height, ...) and its checksum over type and data.
constexpr std::size_t kHeaderType = 12;
constexpr std::size_t kHeaderWidth = 16;
constexpr std::size_t kHeaderHeight = 20;
constexpr std::size_t kHeaderCrc = 29;

// The picture with the height its header declares set to `height`, the checksum made good.
Bytes with_png_height(Bytes png, std::uint32_t height) {
    put_big_endian_32(png, kHeaderHeight, height);
    put_big_endian_32(png, kHeaderCrc, chunk_crc(png, kHeaderType, 4 + 13));
    return png;
}

std::uint64_t png_picture_data_bytes(const Bytes& png) {
    std::uint64_t data = 0;
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::uint32_t length = big_endian_32(png, at);
        if (std::equal(png.begin() + static_cast<long>(at) + 4,
                       png.begin() + static_cast<long>(at) + 8, "IDAT")) {
            data += length;
        }
        at += 12 + length;
    }
    return data;
}

// Deflate unpacks a byte into 1032 at the most, so the icon's picture data can fill so many
// rows of its width and no more: a header that promises one row more is damaged.
TEST(FileDamageTest, APngHeaderMayPromiseTheRowsItsDataCanFillButNotOneMore) {
    const Bytes png = read_bytes("images/icon.png");
    ASSERT_EQ(png[24], 8) << "bits a channel";
    ASSERT_EQ(png[25], 6) << "RGBA, so 32 bits a pixel";
    const std::uint32_t width = big_endian_32(png, kHeaderWidth);
    const auto rows =
        static_cast<std::uint32_t>(png_picture_data_bytes(png) * 1032 * 8 / 32 / width);
    ASSERT_GT(rows, big_endian_32(png, kHeaderHeight));
    EXPECT_EQ(png_damage(with_png_height(png, rows)), std::nullopt);
    EXPECT_EQ(png_damage(with_png_height(png, rows + 1)),
              "its picture data is too short for a " + std::to_string(width) + " x " +
                  std::to_string(rows + 1) + " picture");
}

TEST(FileDamageTest, AWholeFontPassesAndOneCutInsideItsTablesIsFound) {
    const Bytes font = read_bytes("font/Pixeltype.ttf");
    EXPECT_EQ(font_damage(font), std::nullopt);
    EXPECT_EQ(font_damage(cut(font, 20)), "the file is cut short inside its table directory");
    const std::optional<std::string> half = font_damage(cut(font, font.size() / 2));
    ASSERT_TRUE(half.has_value());
    EXPECT_TRUE(half->starts_with("the file is cut short inside table ")) << *half;
    // Tables end at most three bytes of padding before the file does.
    EXPECT_NE(font_damage(cut(font, font.size() - 4)), std::nullopt);
    EXPECT_EQ(font_damage(kNotAnyOfThem), std::nullopt) << "left to the decoder";
}

// The font with one big-endian field of one table set to `value`.
Bytes with_font_field(Bytes font, const std::string& table, std::size_t at, int size,
                      std::uint32_t value) {
    const std::size_t tables = (font[4] << 8) | font[5];
    for (std::size_t record = 12; record < 12 + tables * 16; record += 16) {
        if (std::equal(table.begin(), table.end(), font.begin() + static_cast<long>(record))) {
            const std::size_t offset = (std::size_t{font[record + 8]} << 24) |
                                       (std::size_t{font[record + 9]} << 16) |
                                       (std::size_t{font[record + 10]} << 8) | font[record + 11];
            for (int i = 0; i < size; ++i) {
                font[offset + at + static_cast<std::size_t>(i)] =
                    static_cast<unsigned char>(value >> (8 * (size - 1 - i)));
            }
            return font;
        }
    }
    ADD_FAILURE() << "no table " << table;
    return font;
}

// Metrics that would make SDL_ttf draw even a short text gigabytes large. The font has 1024
// units to the em, and eight ems are allowed.
TEST(FileDamageTest, AFontWhoseSizesAreOutOfProportionToItsEmIsFound) {
    const Bytes font = read_bytes("font/Pixeltype.ttf");
    struct Case {
        const char* table;
        std::size_t at;
        int size;
        std::uint32_t value;
        const char* damage;
    };
    const std::vector<Case> cases{
        {"head", 18, 2, 8, "its em size (8 units) is out of range"},
        {"head", 18, 2, 20000, "its em size (20000 units) is out of range"},
        {"head", 40, 2, 8193, "its glyphs are out of proportion to its em"},
        {"hhea", 8, 2, 16000, "its line spacing is out of proportion to its em"},
        {"OS/2", 72, 2, 9000, "its line spacing is out of proportion to its em"},
        {"OS/2", 74, 2, 30000, "its line spacing is out of proportion to its em"},
        {"hhea", 10, 2, 8193, "its glyph widths are out of proportion to its em"},
        {"hhea", 10, 2, 0, "its glyphs have no width"},
        {"hhea", 4, 2, 0xff80, "its lines have no height"},  // ascender -128, at the descender
        {"hmtx", 0, 2, 8193, "its glyph widths are out of proportion to its em"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.table) + " at " + std::to_string(each.at));
        EXPECT_EQ(font_damage(with_font_field(font, each.table, each.at, each.size, each.value)),
                  each.damage);
    }
    EXPECT_EQ(font_damage(with_font_field(font, "hmtx", 0, 2, 8192)), std::nullopt);
}

// Every version FreeType opens a face of is measured, not only the common ones.
TEST(FileDamageTest, AFontOfAnyVersionFreeTypeOpensIsMeasured) {
    const Bytes font = with_font_field(read_bytes("font/Pixeltype.ttf"), "hhea", 8, 2, 16000);
    for (const std::uint32_t version : {0x00010000U, 0x00020000U, 0x74727565U, 0xa56b6264U}) {
        SCOPED_TRACE(version);
        Bytes versioned = font;
        for (int i = 0; i < 4; ++i) {
            versioned[static_cast<std::size_t>(i)] =
                static_cast<unsigned char>(version >> (8 * (3 - i)));
        }
        EXPECT_EQ(font_damage(versioned), "its line spacing is out of proportion to its em");
    }
}

// FreeType reads a header's fields on past a length the directory cuts short (a fuzz run's
// font drew "Level 3!" tens of megabytes large this way), so the check reads them there too.
TEST(FileDamageTest, AHeaderWhoseDirectoryLengthIsCutShortIsStillMeasured) {
    const std::string hhea = "hhea";
    Bytes font = with_font_field(read_bytes("font/Pixeltype.ttf"), "hhea", 4, 2, 24583);
    const std::size_t tables = (font[4] << 8) | font[5];
    for (std::size_t record = 12; record < 12 + tables * 16; record += 16) {
        if (std::equal(hhea.begin(), hhea.end(), font.begin() + static_cast<long>(record))) {
            font[record + 15] = 34;  // the table's length, two bytes short of its fields
        }
    }
    EXPECT_EQ(font_damage(font), "its line spacing is out of proportion to its em");
}

TEST(FileDamageTest, ADamagedNameIsNotPrintedSoTheMessageStaysOneLine) {
    // A font directory of one table named by line breaks, lying past the end of the file.
    const Bytes font{0,    1,    0, 0, 0, 1, 0, 0, 0, 0,  0, 0, '\n', '\n',
                     '\n', '\n', 0, 0, 0, 0, 0, 0, 0, 28, 0, 0, 0,    99};
    EXPECT_EQ(font_damage(font), "the file is cut short inside table with a damaged name");
}

TEST(FileDamageTest, ADamagedFileThrowsNamingItAndAnUnreadableOneGivesSdlsReason) {
    testing::ScopedWorkDir dir;
    dir.copy_real_assets("images");
    std::filesystem::resize_file("images/icon.png", 100);
    const std::string what = "Cannot load image \"images/icon.png\"";
    try {
        throw_if_damaged(read_whole_file("images/icon.png", what), png_damage, what);
        ADD_FAILURE() << "no error";
    } catch (const SdlError& error) {
        EXPECT_STREQ(error.what(),
                     "Cannot load image \"images/icon.png\": the file is cut short inside chunk "
                     "IDAT");
    }
    try {
        read_whole_file("images/none.png", "Cannot load image \"images/none.png\"");
        ADD_FAILURE() << "no error";
    } catch (const SdlError& error) {
        EXPECT_STREQ(error.what(),
                     "Cannot load image \"images/none.png\": Couldn't open images/none.png");
    }
}

TEST(FileDamageTest, AFileIsReadWholeHoweverManyBlocksItTakes) {
    testing::ScopedWorkDir dir;
    Bytes written(200'001);
    for (std::size_t i = 0; i < written.size(); ++i) {
        written[i] = static_cast<unsigned char>(i * 7 + i / 256);
    }
    std::ofstream("bytes.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(written.data()), static_cast<long>(written.size()));
    EXPECT_EQ(read_whole_file("bytes.bin", "unused"), written);
}

}  // namespace
}  // namespace kelvara
