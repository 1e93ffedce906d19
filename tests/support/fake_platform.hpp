#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace kelvara::testing {

// A platform filled by hand: time moves only when the test (or a frame's wait) moves it,
// keys are held when the test says so, and printed lines are collected.
class FakePlatform final : public Platform {
  public:
    std::uint32_t ticks() const override { return now; }
    bool key_held(SDL_Scancode key) const override { return held_keys.count(key) != 0; }
    Point mouse_position() const override { return mouse; }
    void wait(std::uint32_t milliseconds) override {
        waits.push_back(milliseconds);
        now += milliseconds;
    }
    Random& random() override { return rng; }
    void print_line(std::string_view line) override { lines.emplace_back(line); }

    std::uint32_t now = 0;
    std::set<SDL_Scancode> held_keys;
    Point mouse;
    Random rng{12345};
    std::vector<std::string> lines;
    std::vector<std::uint32_t> waits;
};

}  // namespace kelvara::testing
