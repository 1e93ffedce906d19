/*
 * Renders a fixed notice once, at construction, and blits that surface centred on the screen's
 * current size at each call.
 */
#include "ui/uiutil.hpp"

#include "platform/image.hpp"
#include "text/font.hpp"
#include "text/text.hpp"

namespace kelvara {

namespace {

constexpr const char* kUnderConstruction =
    "This is under construction. \n Press ESC to PAUSE and return to MAIN MENU";

}  // namespace

// Members initialise in declaration order, so font is ready before notice_ renders with it.
UIUTIL::UIUTIL(const Context& context)
    : font(FontEngine(context.fonts, font_kind::tutorial).font),
      context_(context),
      notice_(render_text_block(font.get(), kUnderConstruction, kWhite)) {}

void UIUTIL::INCOMPLETE() {
    blit_centered(notice_.get(), context_.screen.draw_target(),
                  floor_div(context_.screen.width(), 2), floor_div(context_.screen.height(), 2));
}

}  // namespace kelvara
