#include "platform/background_watch.hpp"

namespace kelvara {

// A page has no threads without special server headers, and the browser's audio never goes
// quiet the way the watched sound servers do: the watch is kept, and never looks.
struct BackgroundWatch::Looker {};

BackgroundWatch::BackgroundWatch(std::chrono::milliseconds, std::function<bool()>) {}

BackgroundWatch::~BackgroundWatch() = default;

}  // namespace kelvara
