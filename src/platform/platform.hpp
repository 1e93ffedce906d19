#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>

#include "platform/game_actions.hpp"
#include "platform/geometry.hpp"
#include "platform/random.hpp"

namespace kelvara {

class GamePad;

// The seams between the game and the outside world. Production reads them from SDL and the
// process; tests fill them by hand so that game logic runs headless and deterministic.
class Platform {
  public:
    virtual ~Platform() = default;

    // Whole milliseconds since the media layer started.
    virtual std::uint32_t ticks() const = 0;
    // Whether the player holds an action at this moment, on any device (movement and the
    // tutorial's prompt).
    virtual bool action_held(GameAction action) const = 0;
    virtual Point mouse_position() const = 0;
    // Milliseconds, with their fraction, since a fixed moment: the frame clock's time.
    virtual double precise_ticks() const = 0;
    // Lets time pass until precise_ticks() reaches `due`; the frame clock uses it to cap the
    // frame rate.
    virtual void wait_until(double due) = 0;
    virtual Random& random() = 0;
    // Writes one progress line to standard output, flushed at once.
    virtual void print_line(std::string_view line) = 0;
    // Writes one line on standard error, flushed at once: something went wrong that the game
    // lives through, such as losing its sound.
    virtual void print_error_line(std::string_view line) = 0;

    // The pad whose held buttons count among the held actions, or none. Whoever opens the pad
    // lends it here and takes it back before it goes.
    void lend_pad(const GamePad* pad) { pad_ = pad; }

  protected:
    // Whether the lent pad holds `action` now; false without one.
    bool pad_holds(GameAction action) const;

  private:
    const GamePad* pad_ = nullptr;
};

// The real thing: SDL's clock, keyboard, game pad and mouse, and the process's standard output.
class SdlPlatform final : public Platform {
  public:
    explicit SdlPlatform(std::uint64_t seed);

    std::uint32_t ticks() const override;
    bool action_held(GameAction action) const override;
    Point mouse_position() const override;
    double precise_ticks() const override;
    void wait_until(double due) override;
    Random& random() override { return random_; }
    void print_line(std::string_view line) override;
    void print_error_line(std::string_view line) override;

  private:
    Random random_;
};

}  // namespace kelvara
