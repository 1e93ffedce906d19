#pragma once

#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace kelvara::fuzz {

// Stops the run, as a crash that keeps its input, when one input took more than two seconds of
// this thread's processor time. libFuzzer's own limit counts wall-clock time, and on a machine
// shared with busy builds an input of a third of a second can wait past two seconds for a
// core; its limit stays on, longer, to catch an input that never returns.
class CpuBudget {
  public:
    CpuBudget() : start_(now()) {}
    ~CpuBudget() {
        const double spent = now() - start_;
        if (spent > kSeconds) {
            std::fprintf(stderr,
                         "==ERROR: one input took %.2f s of processor time (limit %.0f s)\n", spent,
                         kSeconds);
            std::abort();
        }
    }
    CpuBudget(const CpuBudget&) = delete;
    CpuBudget& operator=(const CpuBudget&) = delete;

  private:
    static constexpr double kSeconds = 2.0;

    static double now() {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
    }

    double start_;
};

}  // namespace kelvara::fuzz
