/*
 * Reads a WAVE file whole into memory and walks its chunks, turning the first channel's 16-bit
 * samples into doubles on which the level functions work. The format chunk has to come before the
 * data chunk, because the data is split into frames by the channel count. Data of another sample
 * width leaves samples empty rather than throwing.
 */
#include "wav_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is widened first, as 128 or more shifted by 24 would not fit an int. Hex bytes
    // 22 56 00 00 give 22050.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}

uint16_t le16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

WavFile readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + path);
    }
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        throw std::runtime_error(path + " is not a RIFF/WAVE file");
    }
    WavFile wav;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = le32(b, at + 4);
        const size_t body = at + 8;
        if (body + size > b.size()) {
            throw std::runtime_error(path + ": chunk runs past the end of the file");
        }
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            wav.format = le16(b, body);
            wav.channels = le16(b, body + 2);
            wav.sampleRate = le32(b, body + 4);
            wav.bitsPerSample = le16(b, body + 14);
            haveFormat = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0 && haveFormat &&
                   wav.bitsPerSample == 16 && wav.channels > 0) {
            const size_t frame = 2u * wav.channels;
            // Each step passes over the other channels, and an incomplete last frame is dropped.
            for (size_t i = body; i + frame <= body + size; i += frame) {
                wav.samples.push_back(static_cast<int16_t>(le16(b, i)) / 32768.0);
            }
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 6 bytes.
        at = body + size + (size & 1);
    }
    return wav;
}

double WavFile::peak() const {
    double p = 0.0;
    for (double s : samples) {
        p = std::max(p, std::abs(s));
    }
    return p;
}

double WavFile::rms() const {
    double sum = 0.0;
    for (double s : samples) {
        sum += s * s;
    }
    return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
}

double toDecibels(double amplitude) {
    // The floor keeps silence finite: 0 gives -180 dB, not minus infinity.
    return 20.0 * std::log10(std::max(amplitude, 1e-9));
}
