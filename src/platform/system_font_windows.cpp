#include "platform/system_font.hpp"

#include <windows.h>

#include <array>
#include <filesystem>
#include <string_view>

namespace kelvara {

namespace {

// The file each family the game asks for has in Windows' Fonts folder.
struct FontFile {
    std::string_view family;
    std::wstring_view file;
};
constexpr std::array kFontFiles{FontFile{"Arial", L"arial.ttf"}};

std::filesystem::path fonts_folder() {
    std::array<wchar_t, MAX_PATH> windows{};
    const UINT length = GetWindowsDirectoryW(windows.data(), static_cast<UINT>(windows.size()));
    if (length == 0 || length >= windows.size()) {
        return {};
    }
    return std::filesystem::path(std::wstring(windows.data(), length)) / L"Fonts";
}

}  // namespace

// Every Windows carries Arial in its Fonts folder; nothing when the file is not there (as under
// Wine), and the caller draws with its stand-in.
std::optional<std::string> find_system_font(const std::string& family) {
    for (const FontFile& font : kFontFiles) {
        if (font.family != family) {
            continue;
        }
        const std::filesystem::path folder = fonts_folder();
        if (folder.empty()) {
            return std::nullopt;
        }
        const std::filesystem::path path = folder / font.file;
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            return std::nullopt;
        }
        const std::u8string utf8 = path.u8string();
        return std::string(utf8.begin(), utf8.end());
    }
    return std::nullopt;
}

}  // namespace kelvara
