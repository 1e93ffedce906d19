// Prints where the game lays out what the shell tests look at, click and read, for a window of
// the given size, by building the real screens on SDL's dummy drivers: the scripts take every
// button, the title and the ground line from here, so a layout change in the game's code
// leaves no script to edit. Also the window's caption, which carries the build's version, and
// the system font file the heads-up display opens.
//   kelvara_layout_positions WIDTH HEIGHT   (in the folder that holds the game's assets)
// Prints, one per line:
//   caption TEXT
//   hud_family FAMILY   (the family the heads-up display asks fontconfig for first)
//   ground_line Y
//   title LEFT TOP WIDTH HEIGHT
//   button MENU LEFT TOP WIDTH HEIGHT LABEL   (MENU: main, pause or game_over)
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "context.hpp"
#include "entities/field.hpp"
#include "kelvara_version.hpp"
#include "menu.hpp"
#include "platform/media_layer.hpp"
#include "platform/screen.hpp"
#include "support/fake_platform.hpp"
#include "text/font.hpp"
#include "text/font_cache.hpp"
#include "ui/gameover.hpp"
#include "ui/pause.hpp"

namespace {

using kelvara::ButtonList;
using kelvara::Rect;

std::string numbers(const Rect& rect) {
    return std::to_string(rect.x) + " " + std::to_string(rect.y) + " " + std::to_string(rect.w) +
           " " + std::to_string(rect.h);
}

void print_buttons(const char* menu, const ButtonList& buttons) {
    for (const auto& button : buttons) {
        std::cout << "button " << menu << " " << numbers(button->rect) << " " << button->text
                  << "\n";
    }
}

void print_layout(int width, int height) {
    const kelvara::MediaLayer media;
    kelvara::FontCache fonts;
    kelvara::Screen screen(width, height);
    kelvara::testing::FakePlatform platform;
    const kelvara::Context context{screen, platform, fonts};
    const kelvara::MenuArt art = kelvara::load_menu_art();
    const kelvara::MainMenu main_menu(
        context, art, [] {}, [] {}, [] {}, [] {});
    const kelvara::PauseMenu pause(
        context, [] {}, [] {}, [] {}, [] {});
    const kelvara::GameOverMenu game_over(
        context, [] {}, [] {}, [] {});

    std::cout << "caption Kelvara - v" << kelvara::version_text << "\n";
    std::cout << "hud_family " << kelvara::kUiFamilies.front() << "\n";
    std::cout << "ground_line " << kelvara::ground_line(screen) << "\n";
    std::cout << "title " << numbers(main_menu.title_rect) << "\n";
    print_buttons("main", main_menu.buttons);
    print_buttons("pause", pause.buttons);
    print_buttons("game_over", game_over.buttons);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kelvara_layout_positions WIDTH HEIGHT\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    try {
        print_layout(std::atoi(argv[1]), std::atoi(argv[2]));
    } catch (const std::exception& error) {
        std::cerr << "kelvara_layout_positions: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
