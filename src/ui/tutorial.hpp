#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "context.hpp"
#include "platform/font_handle.hpp"
#include "platform/geometry.hpp"
#include "platform/sdl_handles.hpp"

namespace kelvara {

// The tutorial's prompt texts and the two key checks that end a prompt: moving (A or D) and
// going on (Space). Each text shows only while its flag is down; the tutorial mode lowers
// `player_has_continued` itself before every Space check.
class Tutorial {
  public:
    static constexpr Color kTextColor{255, 255, 128};

    enum class Text : std::size_t { movement, snow, rocks, power_ups, level_reducers, end_screen };
    // The words of one text, as shown.
    static std::string_view words(Text text);

    explicit Tutorial(const Context& context);

    // Each draws its text as one block centred on the window as it is now, while its flag is
    // false: `player_has_moved` for the movement prompt, `player_has_continued` for the rest.
    void display_movement_prompt();
    void display_snow_instructions();
    void display_rock_instructions();
    void display_powerup_instructions();
    void display_level_reducer_instructions();
    void display_end_screen();

    // Raise their flag when the key is held at this moment, and never lower it: a key let go
    // again does not bring a prompt back.
    void handle_start();
    void handle_continue();

    FontHandle font;
    bool player_has_moved = false;
    bool player_has_continued = false;

  private:
    void display(Text text, bool hidden);
    SDL_Surface* rendered(Text text);

    Context context_;
    // Rendered the first time each text shows, then reused: the texts never change.
    std::array<SurfacePtr, 6> rendered_;
};

}  // namespace kelvara
