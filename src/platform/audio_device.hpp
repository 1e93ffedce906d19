#pragma once

namespace kelvara {

// The mixer's hold on the audio device: opened with the mixer's default output format and the
// game's number of effect channels while it lives, closed when dropped. Its owner declares it
// before any chunk or music so the device closes after they are freed.
class AudioDevice {
  public:
    // Throws SdlError naming the audio driver and SDL's reason when the device cannot open.
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
};

}  // namespace kelvara
