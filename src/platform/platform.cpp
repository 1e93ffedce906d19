#include "platform/platform.hpp"

#include <cerrno>
#include <ctime>
#include <iostream>

#include "platform/game_pad.hpp"

namespace kelvara {

bool Platform::pad_holds(GameAction action) const {
    return pad_ != nullptr && pad_->holds(action);
}

SdlPlatform::SdlPlatform(std::uint64_t seed) : random_(seed) {}

std::uint32_t SdlPlatform::ticks() const {
    return SDL_GetTicks();
}

bool SdlPlatform::action_held(GameAction action) const {
    return keyboard_holds(action) || pad_holds(action);
}

Point SdlPlatform::mouse_position() const {
    Point position;
    SDL_GetMouseState(&position.x, &position.y);
    return position;
}

namespace {

constexpr double kNanosecondsPerMillisecond = 1e6;
constexpr long kNanosecondsPerSecond = 1'000'000'000L;

}  // namespace

double SdlPlatform::precise_ticks() const {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 +
           static_cast<double>(now.tv_nsec) / kNanosecondsPerMillisecond;
}

void SdlPlatform::wait_until(double due) {
    // An absolute sleep on the monotonic clock wakes at the due moment itself, to within the
    // kernel's timer slack, whatever the frame's work took; whole-millisecond delays could be
    // up to a millisecond early or late every frame. The thread sleeps: no spinning.
    const auto nanoseconds = static_cast<long long>(due * kNanosecondsPerMillisecond);
    timespec wake{};
    wake.tv_sec = static_cast<time_t>(nanoseconds / kNanosecondsPerSecond);
    wake.tv_nsec = static_cast<long>(nanoseconds % kNanosecondsPerSecond);
    // A signal may cut the sleep short; the due moment stays the same, so sleep again.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
    }
}

void SdlPlatform::print_line(std::string_view line) {
    // Flushed per line so a terminal, a pipe or a log follower sees it at once.
    std::cout << line << std::endl;
}

void SdlPlatform::print_error_line(std::string_view line) {
    std::cerr << line << std::endl;
}

}  // namespace kelvara
