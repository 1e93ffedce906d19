#pragma once

namespace kelvara {

// Lets a loop that is called back by the display run its frames at a fixed rate of its own.
// A browser calls a page once per animation frame, at the display's rate: 60, 120 or 144 times
// a second, or as fast as it can with its limit off. The game's rules count frames, so only the
// callbacks at or just before a beat run a frame; the rest are skipped. The beats keep their
// own time, so a display that is not a whole multiple of the rate still gets it on average.
class BeatGate {
  public:
    explicit BeatGate(int frames_per_second);

    // Whether the callback at `now` (milliseconds) runs a frame.
    bool opens(double now);

    // How early a callback may come and still take the beat: enough for a display of the same
    // rate whose callbacks come a little unevenly, less than half of a 120 Hz display's frame,
    // so that one skips every other callback.
    static constexpr double kEarliness = 4.0;

  private:
    double frame_length_;
    double next_beat_ = -1.0;  // below zero until the first frame
};

}  // namespace kelvara
