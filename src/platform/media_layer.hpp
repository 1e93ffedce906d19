#pragma once

namespace kelvara {

// Starts SDL's video, events and audio, SDL_image and SDL_ttf for as long as it lives, and
// shuts them all down when dropped. It must outlive every SDL resource, so its owner declares
// it before anything else.
class MediaLayer {
  public:
    MediaLayer();
    ~MediaLayer();
    MediaLayer(const MediaLayer&) = delete;
    MediaLayer& operator=(const MediaLayer&) = delete;
};

}  // namespace kelvara
