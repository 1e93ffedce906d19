#pragma once

namespace kelvara {

// Shares opened fonts by face and size so screens that rebuild their buttons every frame do
// not reopen the font file each time.
class FontCache {};

}  // namespace kelvara
