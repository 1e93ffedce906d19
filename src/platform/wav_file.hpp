#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace kelvara {

// What keeps a stream from holding a whole WAV sound, or nothing when it does, walking its
// chunks both as SDL reads an effect and as SDL_mixer reads music. Only the chunk headers, the
// formats and the small chunks the music reader takes in whole are read, never the samples: a
// music track is megabytes, and every track is checked at start-up. The stream is left
// wherever the check stopped.
std::optional<std::string> wav_fault(SDL_RWops& stream);

}  // namespace kelvara
