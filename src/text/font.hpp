#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/font_handle.hpp"
#include "platform/sdl_handles.hpp"
#include "text/font_cache.hpp"

namespace kelvara {

// The font kinds the game asks for, named once: a misspelt kind would quietly fall back to
// the default face.
namespace font_kind {
inline constexpr const char* button = "button";
inline constexpr const char* ui = "UI";
inline constexpr const char* game_over = "GameOver";
inline constexpr const char* back = "back";
inline constexpr const char* tutorial = "tutorial";
inline constexpr const char* reducer = "reducer";
}  // namespace font_kind

// The point size each font kind opens its face at. The heads-up display's holds for whichever
// face the system offers, our own pixel font included.
namespace font_size {
inline constexpr int button = 50;
inline constexpr int ui = 18;
inline constexpr int game_over = 120;
inline constexpr int back = 60;
inline constexpr int tutorial = 60;
inline constexpr int reducer = 40;
inline constexpr int default_face = 25;
}  // namespace font_size

// The families the heads-up display asks fontconfig for, in turn. For Arial fontconfig offers
// its best match, where there is no Arial a face it holds the same (Liberation Sans); its plain
// sans face stands in when that one will not open, and our own pixel font after both.
inline constexpr std::array<const char*, 2> kUiFamilies{"Arial", "sans-serif"};

// Turns a font kind ("button", "UI", ...) into an opened font. Callers keep `font` and drop
// the engine; the font itself comes from the shared cache.
class FontEngine {
  public:
    // Kinds are compared exactly and case-sensitively; any other kind, or none, gets the
    // default face. Throws SdlError when the face's file cannot be opened. SDL_ttf must be
    // running: the media layer starts it.
    explicit FontEngine(FontCache& fonts, std::optional<std::string> type = std::nullopt);

    void button_font();
    void ui_font();
    void game_over_font();
    void go_back_font();
    void tutorial_font();
    void reducer_font();
    void default_font();

    std::optional<std::string> type;
    FontHandle font;
    // The face file and point size chosen, so callers and tests can tell which one it is.
    std::string path;
    int size = 0;

  private:
    void open(const std::string& face, int point_size);
    void open_first_system_face(int point_size);

    FontCache& fonts_;
};

}  // namespace kelvara
