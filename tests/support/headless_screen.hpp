#pragma once

#include <gtest/gtest.h>

#include "context.hpp"
#include "platform/media_layer.hpp"
#include "platform/screen.hpp"
#include "support/fake_platform.hpp"
#include "ui/font.hpp"

namespace kelvara::testing {

// The real media layer on its dummy drivers, a base-sized window and a hand-filled platform:
// what a screen needs to be built and drawn headless.
class HeadlessScreen : public ::testing::Test {
  protected:
    MediaLayer media;
    FontCache fonts;
    Screen screen{1200, 800};
    FakePlatform platform;
    Context context{screen, platform, fonts};

    std::vector<std::string> take_lines() {
        std::vector<std::string> lines = platform.lines;
        platform.lines.clear();
        return lines;
    }
};

}  // namespace kelvara::testing
