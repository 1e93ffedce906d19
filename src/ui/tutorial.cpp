/*
 * Shows the tutorial's prompts and records the keys that dismiss them. Each public display method
 * pairs one text with the flag that hides it, and `display` draws the text from a cache that
 * `rendered` fills on first use. The two handlers poll the held keys and raise those flags, so a
 * handler called before a display method already affects that frame.
 */
#include "ui/tutorial.hpp"

#include <SDL.h>

#include <string>
#include <string_view>

#include "platform/image.hpp"
#include "text/font.hpp"
#include "text/text.hpp"

namespace kelvara {

namespace {

// Indexed by Tutorial::Text. The spaces around the line breaks belong to the texts: a line
// that holds only a space is an empty line of the block.
constexpr std::array<const char*, 6> kTexts{{
    "Press A or D to move",
    "Collide with snowflakes to grow \n \n Fill the size bar to level up \n \n \n PRESS SPACE "
    "TO CONTINUE",
    "Rocks are dangerous and can kill the player \n \n Move left and right to avoid them \n \n "
    "\n PRESS SPACE TO CONTINUE",
    "Powerups are brightly colored \n \n Blue ones let you absorb the rock - Level Start: 5 \n "
    "\n Green ones stop you from shrinking - Level Start: 10 \n \n Red ones cause you to grow "
    "- Level Start: 20 \n \n \n PRESS SPACE TO CONTINUE",
    "Level Reducers start at level 15 \n \n They lower the size threshold to level \n up based "
    "on the number on the item\n \n This will help in later levels so \n you don't grow bigger "
    "than the screen \n \n Press SPACE to continue",
    "Tutorial Complete! \n Good Job! \n \n Press SPACE to go to the main menu",
}};

}  // namespace

Tutorial::Tutorial(const Context& context)
    : font(FontEngine(context.fonts, font_kind::tutorial).font), context_(context) {}

// The view points at a string literal, so it stays valid for the whole run. A new `Text` value
// needs an entry at the same position in `kTexts` and a larger `rendered_`.
std::string_view Tutorial::words(Text text) {
    return kTexts[static_cast<std::size_t>(text)];
}

void Tutorial::display_movement_prompt() {
    display(Text::movement, player_has_moved);
}

void Tutorial::display_snow_instructions() {
    display(Text::snow, player_has_continued);
}

void Tutorial::display_rock_instructions() {
    display(Text::rocks, player_has_continued);
}

void Tutorial::display_powerup_instructions() {
    display(Text::power_ups, player_has_continued);
}

void Tutorial::display_level_reducer_instructions() {
    display(Text::level_reducers, player_has_continued);
}

void Tutorial::display_end_screen() {
    display(Text::end_screen, player_has_continued);
}

void Tutorial::handle_start() {
    if (context_.platform.action_held(GameAction::move_left) ||
        context_.platform.action_held(GameAction::move_right)) {
        player_has_moved = true;
    }
}

// As the tutorial mode lowers the flag before each check, the flag afterwards tells whether the
// key is held now, not whether it was ever pressed.
void Tutorial::handle_continue() {
    if (context_.platform.action_held(GameAction::continue_prompt)) {
        player_has_continued = true;
    }
}

// A hidden text returns before `rendered`, so one that is never shown costs no rendering. The
// centre is worked out on each call, so a resize moves the text without rendering it again.
void Tutorial::display(Text text, bool hidden) {
    if (hidden) {
        return;
    }
    blit_centered(rendered(text), context_.screen.draw_target(),
                  floor_div(context_.screen.width(), 2), floor_div(context_.screen.height(), 2));
}

SDL_Surface* Tutorial::rendered(Text text) {
    // Taken by reference so that the new surface lands in the cache, which keeps ownership;
    // callers must not free the returned pointer.
    SurfacePtr& image = rendered_[static_cast<std::size_t>(text)];
    if (!image) {
        image = render_text_block(font.get(), std::string(words(text)), kTextColor);
    }
    return image.get();
}

}  // namespace kelvara
