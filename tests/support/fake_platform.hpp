#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.hpp"

namespace kelvara::testing {

// How a hand-filled platform behaves where its users differ: the tests read every wait and
// line, while the benchmarks and the soak run for long enough that keeping them would grow
// without end, and the soak moves its clock itself, one frame at a time.
struct PlatformOptions {
    std::uint64_t seed = 12345;
    // A frame's wait moves the clock to its due moment; off, the clock moves only by hand.
    bool waits_move_the_clock = true;
    // Each wait and printed line is kept for the test to read; off, lines are only counted.
    bool keep_records = true;
};

// A platform filled by hand: time moves only when the caller (or a frame's wait) moves it,
// actions are held when the caller says so, and printed lines are collected or counted. A
// caller holds either keys, which count through the game's own keyboard map, or actions; a
// pad the test plugs in (a virtual one) is read as the game reads it.
class FakePlatform final : public Platform {
  public:
    FakePlatform() = default;
    explicit FakePlatform(PlatformOptions options) : rng(options.seed), options_(options) {}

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
        if (on_wait) {
            on_wait(due);
        }
        if (options_.keep_records) {
            dues.push_back(due);
        }
        if (due <= now || !options_.waits_move_the_clock) {
            return;
        }
        const auto milliseconds = static_cast<std::uint32_t>(due - now);
        if (milliseconds > 0) {
            if (options_.keep_records) {
                waits.push_back(milliseconds);
            }
            now += milliseconds;
        }
    }
    Random& random() override { return rng; }
    // The lines printed since the last call, leaving none behind for the next.
    std::vector<std::string> take_lines() {
        std::vector<std::string> taken = std::move(lines);
        lines.clear();
        return taken;
    }
    void print_line(std::string_view line) override {
        ++lines_printed;
        if (options_.keep_records) {
            lines.emplace_back(line);
        }
    }
    // Standard error's lines are rare, so all of them are kept.
    void print_error_line(std::string_view line) override { error_lines.emplace_back(line); }

    std::uint32_t now = 0;
    std::set<SDL_Scancode> held_keys;
    std::set<GameAction> held_actions;
    Point mouse;
    Random rng{PlatformOptions{}.seed};
    std::vector<std::string> lines;
    long lines_printed = 0;
    std::vector<std::string> error_lines;
    std::vector<std::uint32_t> waits;
    std::vector<double> dues;
    // Called at each wait, before the clock moves, by a test that notes what the game had done
    // by then.
    std::function<void(double due)> on_wait;

  private:
    PlatformOptions options_;
};

}  // namespace kelvara::testing
