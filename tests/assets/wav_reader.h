#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A deliberately small RIFF/WAVE reader, independent of SDL, so the tests check the bytes
// on disk rather than whatever a library converts them to.
struct WavFile {
    uint16_t format = 0;  // 1 = integer PCM
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bitsPerSample = 0;
    std::vector<double> samples;  // first channel, scaled to [-1, 1]

    double seconds() const { return sampleRate ? double(samples.size()) / sampleRate : 0.0; }
    double peak() const;
    double rms() const;
};

// Throws std::runtime_error when the file is missing or not a WAVE file.
WavFile readWav(const std::string& path);

double toDecibels(double amplitude);
