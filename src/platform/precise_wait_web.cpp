#include <emscripten.h>

#include "platform/platform.hpp"

namespace kelvara {

double SdlPlatform::precise_ticks() const {
    return emscripten_get_now();
}

// In a page the browser owns the loop: it calls a frame once per animation frame, and the
// callbacks that come before the beat are skipped (main_web.cpp). Waiting here would only hold
// up the page's own thread, which draws, plays and delivers the keys, so time passes between
// calls instead.
void SdlPlatform::wait_until(double) {}

}  // namespace kelvara
