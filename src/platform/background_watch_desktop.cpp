#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

#include "platform/background_watch.hpp"

namespace kelvara {

struct BackgroundWatch::Looker {
    std::jthread thread;
};

BackgroundWatch::BackgroundWatch(std::chrono::milliseconds every, std::function<bool()> look)
    : looker_(std::make_unique<Looker>()) {
    looker_->thread = std::jthread([every, look = std::move(look)](const std::stop_token& stop) {
        std::mutex mutex;
        std::condition_variable_any woken;
        std::unique_lock lock(mutex);
        // Woken early only by the stop, so dropping the watch never waits out a whole pause.
        while (!woken.wait_for(lock, stop, every, [] { return false; }) && !stop.stop_requested()) {
            if (!look()) {
                return;
            }
        }
    });
}

BackgroundWatch::~BackgroundWatch() = default;  // the jthread stops and joins

}  // namespace kelvara
