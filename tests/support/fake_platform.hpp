#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace kelvara::testing {

// A platform filled by hand: time moves only when the test (or a frame's wait) moves it,
// actions are held when the test says so, and printed lines are collected. A test holds
// either keys, which count through the game's own keyboard map, or actions; a pad the test
// plugs in (a virtual one) is read as the game reads it.
class FakePlatform final : public Platform {
  public:
    std::uint32_t ticks() const override { return now; }
    bool action_held(GameAction action) const override {
        return held_actions.contains(action) ||
               std::any_of(held_keys.begin(), held_keys.end(),
                           [action](SDL_Scancode key) { return key_holds(key, action); }) ||
               pad_holds(action);
    }
    Point mouse_position() const override { return mouse; }
    double precise_ticks() const override { return now; }
    // Time moves in whole milliseconds, up to the due moment; each wait is noted.
    void wait_until(double due) override {
        dues.push_back(due);
        if (due <= now) {
            return;
        }
        const auto milliseconds = static_cast<std::uint32_t>(due - now);
        if (milliseconds > 0) {
            waits.push_back(milliseconds);
            now += milliseconds;
        }
    }
    Random& random() override { return rng; }
    void print_line(std::string_view line) override { lines.emplace_back(line); }

    std::uint32_t now = 0;
    std::set<SDL_Scancode> held_keys;
    std::set<GameAction> held_actions;
    Point mouse;
    Random rng{12345};
    std::vector<std::string> lines;
    std::vector<std::uint32_t> waits;
    std::vector<double> dues;
};

}  // namespace kelvara::testing
