#include <cerrno>
#include <ctime>

#include "platform/platform.hpp"

namespace kelvara {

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

}  // namespace kelvara
