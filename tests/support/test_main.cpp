#include <SDL.h>
#include <gtest/gtest.h>

// LeakSanitizer asks for this list when the tests are built with it: fontconfig keeps a few
// bytes of its configuration for good, even after FcFini, and the tests cannot free them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    // Headless by default, so the suite also runs straight from a terminal.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
