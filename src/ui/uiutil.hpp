#pragma once

#include "context.hpp"
#include "platform/font_handle.hpp"
#include "platform/sdl_handles.hpp"

namespace kelvara {

// The notice the timed mode shows while it is being built.
class UIUTIL {
  public:
    explicit UIUTIL(const Context& context);

    // Draws the notice centred on the window as it is now, on every call.
    void INCOMPLETE();

    FontHandle font;

  private:
    Context context_;
    // The text never changes, so it is rendered once.
    SurfacePtr notice_;
};

}  // namespace kelvara
