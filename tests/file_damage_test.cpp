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
