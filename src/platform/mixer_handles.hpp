#pragma once

#include <SDL_mixer.h>

#include <memory>

namespace kelvara {

// One owner per loaded sound: these deleters let std::unique_ptr free each kind correctly.
struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;

}  // namespace kelvara
