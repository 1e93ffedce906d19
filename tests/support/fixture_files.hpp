#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvara::testing {

// Writes a mono 16-bit PCM WAV file at 22050 Hz holding a sine tone of the given length.
inline void write_tone_wav(const std::filesystem::path& path, int milliseconds,
                           double frequency = 440.0) {
    constexpr std::uint32_t kRate = 22050;
    constexpr std::uint16_t kBytesPerSample = 2;
    constexpr double kAmplitude = 8000.0;
    const std::uint32_t samples = kRate * static_cast<std::uint32_t>(milliseconds) / 1000;
    const std::uint32_t data_bytes = samples * kBytesPerSample;
    std::vector<char> bytes;
    auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    auto tag = [&bytes](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
    tag("RIFF");
    put(36 + data_bytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(kRate, 4);
    put(kRate * kBytesPerSample, 4);
    put(kBytesPerSample, 2);
    put(16, 2);
    tag("data");
    put(data_bytes, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double phase = 2.0 * std::numbers::pi * frequency * i / kRate;
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(kAmplitude * std::sin(phase))), 2);
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

// A fresh temporary folder that is the working directory while this object lives; the game
// reads its assets relative to it. The previous directory comes back and the folder goes.
class ScopedWorkDir {
  public:
    ScopedWorkDir() : previous_(std::filesystem::current_path()) {
        path_ = make_fresh_folder();
        std::filesystem::current_path(path_);
    }
    ~ScopedWorkDir() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScopedWorkDir(const ScopedWorkDir&) = delete;
    ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

    // Copies a folder of the game's real assets (from the directory the test started in).
    void copy_real_assets(const std::filesystem::path& folder) const {
        std::filesystem::copy(previous_ / folder, folder, std::filesystem::copy_options::recursive);
    }

  private:
    // A folder of a new random name in the temporary folder, made by this call alone:
    // create_directory says false for one that is there already.
    static std::filesystem::path make_fresh_folder() {
        constexpr int kTries = 100;
        std::random_device random;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            const std::filesystem::path folder =
                std::filesystem::temp_directory_path() / ("kelvara-" + std::to_string(random()));
            if (std::filesystem::create_directory(folder)) {
                return folder;
            }
        }
        throw std::runtime_error("cannot make a temporary folder");
    }

    std::filesystem::path previous_;
    std::filesystem::path path_;
};

}  // namespace kelvara::testing
