#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace kelvara {

// A look taken at regular moments, away from the frame loop, for as long as the watch lives:
// on a thread of its own where the platform gives the game threads. A page in a browser has
// none (and none of the sound servers that need watching), so there the watch never looks.
class BackgroundWatch {
  public:
    // Calls `look` every `every` until it returns false or the watch is dropped; `look` runs
    // on the watch's own thread.
    BackgroundWatch(std::chrono::milliseconds every, std::function<bool()> look);
    // Stops the looks and waits for one under way to end.
    ~BackgroundWatch();
    BackgroundWatch(const BackgroundWatch&) = delete;
    BackgroundWatch& operator=(const BackgroundWatch&) = delete;

  private:
    struct Looker;
    std::unique_ptr<Looker> looker_;
};

}  // namespace kelvara
