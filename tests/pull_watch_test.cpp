/*
 * Feeds a watch a scripted series of looks at an audio device and checks its final verdict on
 * whether the device has stalled. Helpers build stretches in which the pull count moves or stands
 * still and join them end to end. Times are plain numbers, so no real clock or device is involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio_device.hpp"

namespace kelvara {
namespace {

struct Look {
    Uint64 now_ms;
    std::uint64_t pulls;
    bool playing;
};

// Looks every kLookEveryMs from `from_ms` for `ms`, the pulls standing still or growing by one.
std::vector<Look> looks(Uint64 from_ms, Uint64 ms, std::uint64_t pulls, bool pulled,
                        bool playing = true) {
    std::vector<Look> all;
    for (Uint64 at = from_ms; at <= from_ms + ms; at += PullWatch::kLookEveryMs) {
        all.push_back({at, pulled ? pulls++ : pulls, playing});
    }
    return all;
}

std::vector<Look> then(std::vector<Look> first, const std::vector<Look>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A single watch sees the whole series, because its verdict depends on earlier looks. The verdict
// on the last look is what counts: a stall reported midway and then withdrawn returns false.
bool judged_stalled(const std::vector<Look>& all) {
    PullWatch watch;
    bool stalled = false;
    for (const Look& look : all) {
        stalled = watch.stalled(look.now_ms, look.pulls, look.playing);
    }
    return stalled;
}

constexpr Uint64 kSilent = PullWatch::kSilentMs;
constexpr Uint64 kStep = PullWatch::kLookEveryMs;

TEST(PullWatch, TellsADeviceThatStoppedPullingWhileItPlaysFromOneThatPausesOrCameBack) {
    struct Case {
        std::string what;
        std::vector<Look> looks;
        bool stalled;
    };
    // In the late-look case the count is 9 on both sides of a gap. Measured from time 0 the
    // silence would exceed a minute, but it restarts at 60'000 and ends two looks short of the
    // bound.
    const std::vector<Case> cases{
        {"pulled all along", looks(0, 60'000, 0, true), false},
        {"silent as long as the bound, after playing",
         then(looks(0, 5'000, 0, true), looks(5'000 + kStep, kSilent, 100, false)), true},
        {"silent a little less than the bound",
         then(looks(0, 5'000, 0, true), looks(5'000 + kStep, kSilent - 2 * kStep, 100, false)),
         false},
        {"silent, then pulled again",
         then(looks(0, kSilent - 2 * kStep, 7, false), looks(kSilent - kStep, 5'000, 8, true)),
         false},
        {"paused: not playing, so never pulled", looks(0, 60'000, 3, false, false), false},
        // The process was stopped for a minute: on waking, the device's thread has not run yet.
        {"a late look starts the count again",
         then(looks(0, kSilent - 2 * kStep, 9, false),
              looks(60'000, kSilent - 2 * kStep, 9, false)),
         false},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(judged_stalled(each.looks), each.stalled) << each.what;
    }
}

}  // namespace
}  // namespace kelvara
