#include "platform/font_file.hpp"

#include <SDL_ttf.h>

#include <utility>

#include "platform/file_damage.hpp"
#include "platform/sdl_error.hpp"

namespace kelvara {
namespace {

std::string open_failure(const std::string& name) {
    return "Cannot open font \"" + name + "\"";
}

}  // namespace

FontHandle open_font_bytes(std::shared_ptr<const std::vector<unsigned char>> bytes, int point_size,
                           const std::string& name) {
    const std::string failure = open_failure(name);
    throw_if_damaged(*bytes, font_damage, failure);
    TTF_Font* font = TTF_OpenFontRW(memory_stream(*bytes), 1, point_size);
    if (font == nullptr) {
        throw_sdl_error(failure);
    }
    return FontHandle(font, FontDeleter{std::move(bytes)});
}

FontHandle open_font_file(const std::string& path, int point_size) {
    return open_font_bytes(std::make_shared<const std::vector<unsigned char>>(
                               read_whole_file(path, open_failure(path))),
                           point_size, path);
}

}  // namespace kelvara
