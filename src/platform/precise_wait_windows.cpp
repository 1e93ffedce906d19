#include <windows.h>

#include <memory>
#include <type_traits>

#include "platform/platform.hpp"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace kelvara {

namespace {

constexpr double kMillisecondsPerSecond = 1000.0;
// A waitable timer counts in hundreds of nanoseconds; a negative due time is relative.
constexpr double kTimerUnitsPerMillisecond = 10'000.0;

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using TimerHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

// Windows' timers tick every 15.6 ms unless someone asks for 1 ms, for as long as this lives.
class FineTimerPeriod {
  public:
    FineTimerPeriod() : set_(timeBeginPeriod(1) == TIMERR_NOERROR) {}
    ~FineTimerPeriod() {
        if (set_) {
            timeEndPeriod(1);
        }
    }
    FineTimerPeriod(const FineTimerPeriod&) = delete;
    FineTimerPeriod& operator=(const FineTimerPeriod&) = delete;

  private:
    bool set_;
};

void sleep_on(HANDLE timer, double milliseconds) {
    LARGE_INTEGER due{};
    due.QuadPart = -static_cast<LONGLONG>(milliseconds * kTimerUnitsPerMillisecond);
    if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
        WaitForSingleObject(timer, INFINITE);
    }
}

}  // namespace

double SdlPlatform::precise_ticks() const {
    LARGE_INTEGER count{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) * kMillisecondsPerSecond /
           static_cast<double>(frequency.QuadPart);
}

void SdlPlatform::wait_until(double due) {
    // winpthreads' clock_nanosleep and Sleep wake on the system's timer tick, whole milliseconds
    // or worse, so a frame would start up to a tick late. A high-resolution waitable timer
    // (Windows 10 1803 on) wakes at the due moment itself; elsewhere a plain one, with the tick
    // made 1 ms for the wait. The thread sleeps: no spinning.
    const double remaining = due - precise_ticks();
    if (remaining <= 0.0) {
        return;
    }
    TimerHandle timer(CreateWaitableTimerExW(
        nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS));
    if (timer) {
        sleep_on(timer.get(), remaining);
        return;
    }
    const FineTimerPeriod period;
    timer.reset(CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS));
    if (timer) {
        sleep_on(timer.get(), due - precise_ticks());
    }
}

}  // namespace kelvara
