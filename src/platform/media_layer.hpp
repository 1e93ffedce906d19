#pragma once

#include "platform/sdl_error.hpp"

namespace kelvara {

// SDL found no display to open a window on and fell back to an invisible driver of its own.
// The message names the displays that DISPLAY and WAYLAND_DISPLAY set, which did not answer,
// or says what to set when neither is.
class NoDisplayError : public SdlError {
  public:
    NoDisplayError();
};

// Starts SDL's video and event systems. Throws NoDisplayError, with the video system shut down
// again, when no real display answered and nobody asked for an invisible driver, and SdlError
// when the video system cannot start at all.
void start_video();

// Starts SDL's video, events, audio and game controllers, SDL_image and SDL_ttf for as long as it
// lives, and shuts them down when dropped; it is the only owner of each (the mixer has a guard of
// its own beside the audio device). Each library has its own guard, so a library that fails to
// start stops the game after undoing only what had started. It must outlive every SDL resource,
// so its owner declares it before anything else.
class MediaLayer {
  public:
    MediaLayer() = default;

  private:
    class Sdl {
      public:
        Sdl();
        ~Sdl();
        Sdl(const Sdl&) = delete;
        Sdl& operator=(const Sdl&) = delete;
    };
    class ImageLibrary {
      public:
        ImageLibrary();
        ~ImageLibrary();
        ImageLibrary(const ImageLibrary&) = delete;
        ImageLibrary& operator=(const ImageLibrary&) = delete;
    };
    class FontLibrary {
      public:
        FontLibrary();
        ~FontLibrary();
        FontLibrary(const FontLibrary&) = delete;
        FontLibrary& operator=(const FontLibrary&) = delete;
    };
    Sdl sdl_;
    ImageLibrary images_;
    FontLibrary fonts_;
};

}  // namespace kelvara
