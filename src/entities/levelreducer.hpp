#pragma once

#include <array>
#include <string>
#include <string_view>

#include "context.hpp"
#include "platform/font_handle.hpp"
#include "platform/geometry.hpp"
#include "platform/sdl_handles.hpp"

namespace kelvara {

// The level reducer kinds, named once: the play field and the player compare these texts
// exactly.
namespace level_reducer_kind {
inline constexpr std::string_view twenty = "level_reducer_twenty";
inline constexpr std::string_view fifty = "level_reducer_fifty";
inline constexpr std::string_view seventy = "level_reducer_seventy";
}  // namespace level_reducer_kind

// What a kind shows on its face and how far it lowers the player's level-up size.
struct LevelReducerKind {
    std::string_view type;
    std::string_view label;
    int level_up_size_cut;
};

inline constexpr std::array<LevelReducerKind, 3> kLevelReducerKinds{{
    {level_reducer_kind::twenty, "20", 20},
    {level_reducer_kind::fifty, "50", 50},
    {level_reducer_kind::seventy, "70", 70},
}};

// The row of that kind, or null for a text that names none.
const LevelReducerKind* find_level_reducer_kind(std::string_view type);

// A yellow tile with its amount written on it in red; touching it lowers the size the player
// must reach to finish the level.
class LevelReducer {
  public:
    static constexpr int kSize = 40;
    static constexpr Color kColor{200, 200, 0};
    static constexpr Color kLabelColor{255, 0, 0};

    // Opens the "reducer" font. Throws std::invalid_argument for a kind that is not one of
    // kLevelReducerKinds, and SdlError when the font cannot be opened.
    LevelReducer(Context context, std::string_view level_reducer_type);

    // Spawns again above the window, within its width, with a freshly painted face.
    void reset();
    void update();
    void draw();

    std::string type;
    int size = kSize;
    Color color = kColor;
    FontHandle font;
    int x = 0;
    double y = 0;
    double speed = 0;
    SurfacePtr surface;
    Rect rect;

  private:
    Context context_;
    // The label never changes, so it is rendered once and blitted onto every new face.
    SurfacePtr label_;
};

}  // namespace kelvara
