#pragma once

namespace kelvara {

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
