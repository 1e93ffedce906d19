/*
 * Tests the tutorial's overlay by itself, with no game loop around it. The display methods draw a
 * centred block of text unless their flag is raised, and the two key handlers raise those flags
 * from the keys held in platform. Handlers and drawing meet only in the two public flags, so a
 * test can set a flag directly or go through a handler. What was drawn is judged from the pixels
 * on the headless screen.
 */
#include "ui/tutorial.hpp"

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "entities/player.hpp"
#include "platform/image.hpp"
#include "support/headless_screen.hpp"
#include "support/ink.hpp"

namespace kelvara {
namespace {

using testing::find_ink;
using testing::HeadlessScreen;
using testing::Ink;

class TutorialOverlay : public HeadlessScreen {
  protected:
    Player player{context};
    Tutorial overlay{context};

    // Measures all ink now on the surface, not just the last drawing, so a test that draws twice
    // has to wipe the surface in between.
    Ink drawn() { return find_ink(screen.surface(), Tutorial::kTextColor); }
};

struct PromptCase {
    std::string name;
    // Pointers to members let one test body call any of the prompts and raise the flag that
    // belongs to it.
    void (Tutorial::*display)();
    // Lines of the block, counting those that hold only a space.
    int lines;
    // The flag that hides it.
    bool Tutorial::*flag;
    friend void PrintTo(const PromptCase& each, std::ostream* out) { *out << each.name; }
};

class OverlayTexts : public TutorialOverlay, public ::testing::WithParamInterface<PromptCase> {};

// Every line keeps its place, the empty ones too: the block is as tall as all its lines, with
// ink in its first and in its last line, and centred on the window.
TEST_P(OverlayTexts, DrawTheirWholeBlockCentredInPaleYellow) {
    const PromptCase& each = GetParam();
    (overlay.*each.display)();
    const Ink ink = drawn();
    ASSERT_GT(ink.any, 0);

    // With a line skip of 20, for example, six lines make a block 120 high from 340 to 460. The
    // ink must then start in 340 to 359 and end in 440 to 460; a dropped empty line would make the
    // block shorter and move both edges.
    const int skip = TTF_FontLineSkip(overlay.font.get());
    const int block_height = each.lines * skip;
    const int block_top = 400 - block_height / 2;
    EXPECT_GE(ink.box.top(), block_top);
    EXPECT_LT(ink.box.top(), block_top + skip) << "the first line has ink";
    EXPECT_GE(ink.box.bottom(), block_top + block_height - skip) << "the last line has ink";
    EXPECT_LE(ink.box.bottom(), block_top + block_height);
    // 600 is the middle of the 1200 pixel wide window. The ink seldom fills the text's measured
    // width evenly, hence the 12 pixels of play.
    EXPECT_LE(std::abs(ink.box.centerx() - 600), 12)
        << "left " << ink.box.left() << ", right " << ink.box.right();

    EXPECT_GT(ink.exact, 0);
    for (int y = ink.box.top(); y < ink.box.bottom(); ++y) {
        for (int x = ink.box.left(); x < ink.box.right(); ++x) {
            // Antialiased edges are the same colour blended over black.
            const SDL_Color pixel = read_pixel(screen.surface(), x, y);
            ASSERT_EQ(pixel.r, pixel.g) << x << "," << y;
            // The text colour has equal red and green and half as much blue, and blending over
            // black scales all three alike. The margin of 2 takes up rounding: a red of 100 allows
            // a blue of 49 to 51. Black pixels between the letters pass too, so the whole box can
            // be walked.
            ASSERT_LE(std::abs(2 * pixel.b - pixel.r), 2) << x << "," << y;
        }
    }
}

TEST_P(OverlayTexts, DrawNothingWhileTheirFlagIsRaised) {
    const PromptCase& each = GetParam();
    overlay.*each.flag = true;
    (overlay.*each.display)();
    EXPECT_EQ(drawn().any, 0);
}

// The line counts belong to the texts: adding or removing a line, even an empty one, means
// changing the number here.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, OverlayTexts,
    ::testing::Values(PromptCase{"movement", &Tutorial::display_movement_prompt, 1,
                                 &Tutorial::player_has_moved},
                      PromptCase{"snow", &Tutorial::display_snow_instructions, 6,
                                 &Tutorial::player_has_continued},
                      PromptCase{"rocks", &Tutorial::display_rock_instructions, 6,
                                 &Tutorial::player_has_continued},
                      PromptCase{"power_ups", &Tutorial::display_powerup_instructions, 10,
                                 &Tutorial::player_has_continued},
                      PromptCase{"level_reducers", &Tutorial::display_level_reducer_instructions, 9,
                                 &Tutorial::player_has_continued},
                      PromptCase{"end_screen", &Tutorial::display_end_screen, 4,
                                 &Tutorial::player_has_continued}),
    [](const auto& info) { return info.param.name; });

TEST_F(TutorialOverlay, TheMovementPromptHeedsOnlyItsOwnFlag) {
    overlay.player_has_continued = true;
    overlay.display_movement_prompt();
    EXPECT_GT(drawn().any, 0);
}

// Going from 1200 by 800 to 1000 by 600 moves the centre from 600, 400 to 500, 300, so the text
// shifts by 100 both ways. Its width stays, as the text is not scaled with the window.
TEST_F(TutorialOverlay, APromptIsCentredOnTheWindowAsItIsNow) {
    overlay.display_movement_prompt();
    const Ink before = drawn();
    screen.resize(1000, 600);
    // Wipes the surface, so that no ink of the first drawing can count in the second measurement.
    fill(screen.draw_target(), kBlack);
    overlay.display_movement_prompt();
    const Ink after = drawn();
    EXPECT_EQ(after.box.x, before.box.x - 100);
    EXPECT_EQ(after.box.y, before.box.y - 100);
    EXPECT_EQ(after.box.w, before.box.w);
}

// Each key gets a new overlay: handle_start does not lower the flag, so after A had raised it, D
// would seem to work whatever it did.
TEST_F(TutorialOverlay, AOrDHeldRaisesTheMovedFlagForGood) {
    for (SDL_Scancode key : {SDL_SCANCODE_A, SDL_SCANCODE_D}) {
        Tutorial fresh{context};
        fresh.handle_start();
        EXPECT_FALSE(fresh.player_has_moved);
        platform.held_keys = {SDL_SCANCODE_SPACE, SDL_SCANCODE_W};
        fresh.handle_start();
        EXPECT_FALSE(fresh.player_has_moved) << "other keys do not count";
        platform.held_keys = {key};
        fresh.handle_start();
        EXPECT_TRUE(fresh.player_has_moved);
        EXPECT_FALSE(fresh.player_has_continued);
        platform.held_keys.clear();
        fresh.handle_start();
        EXPECT_TRUE(fresh.player_has_moved) << "letting go does not lower it";
    }
}

TEST_F(TutorialOverlay, TheArrowKeysAndAnyHeldMoveActionPassTheMovementPrompt) {
    const std::vector<std::set<SDL_Scancode>> keys{{SDL_SCANCODE_LEFT}, {SDL_SCANCODE_RIGHT}};
    for (const auto& held : keys) {
        Tutorial fresh{context};
        platform.held_keys = {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN};
        fresh.handle_start();
        EXPECT_FALSE(fresh.player_has_moved);
        platform.held_keys = held;
        fresh.handle_start();
        EXPECT_TRUE(fresh.player_has_moved);
    }
    // With no key held, only the move_right action can raise the flag of the last overlay.
    platform.held_keys.clear();
    Tutorial fresh{context};
    platform.held_actions = {GameAction::move_right};
    fresh.handle_start();
    EXPECT_TRUE(fresh.player_has_moved);
}

// A and D pass only the movement prompt, and Space only the others: each handler leaves the
// other's flag alone. Letting go of Space does not lower the flag here; between prompts that is
// left to the frame that runs the tutorial.
TEST_F(TutorialOverlay, SpaceHeldRaisesTheContinuedFlagAndNothingLowersIt) {
    platform.held_keys = {SDL_SCANCODE_A, SDL_SCANCODE_D};
    overlay.handle_continue();
    EXPECT_FALSE(overlay.player_has_continued);
    platform.held_keys = {SDL_SCANCODE_SPACE};
    overlay.handle_continue();
    EXPECT_TRUE(overlay.player_has_continued);
    EXPECT_FALSE(overlay.player_has_moved);
    platform.held_keys.clear();
    overlay.handle_continue();
    EXPECT_TRUE(overlay.player_has_continued);
}

}  // namespace
}  // namespace kelvara
