#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace kelvara {

// What keeps a stream from holding a whole WAV sound, or nothing when it does. Only the chunk
// headers and the format are read, never the samples: a music track is megabytes, and every
// track is checked at start-up. The stream is left wherever the check stopped.
std::optional<std::string> wav_fault(SDL_RWops& stream);

}  // namespace kelvara
