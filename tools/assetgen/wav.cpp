/*
 * Turns float samples into a mono 16-bit WAV file and shapes the ends of a sample buffer. The
 * whole file is built in memory, header first and then samples, and reaches disk in one write.
 * Fading changes the samples in place, so it has to run before writing to be heard.
 */
#include "wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace kelvara::assetgen {

namespace {

// Low byte first, as WAV requires on any host: 0x1234 is stored as 34 12.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void put_tag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

void write_wav(const std::filesystem::path& file, const std::vector<float>& samples) {
    const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + data_bytes);
    put_tag(out, "RIFF");
    // Counts everything after this field: the 44-byte header less its first 8 bytes, plus the
    // data. 100 samples give 236.
    put32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kSampleRate);
    put32(out, kSampleRate * 2);
    put16(out, 2);  // block align
    put16(out, 16);
    put_tag(out, "data");
    put32(out, data_bytes);
    for (float s : samples) {
        // Scaling by 32767 keeps both ends within int16_t: -1.0 becomes -32767.
        const long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    // Written aside and renamed, so an interrupted build never leaves a truncated file
    // that looks up to date.
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream f(partial, std::ios::binary);
        f.write(reinterpret_cast<const char*>(out.data()),
                static_cast<std::streamsize>(out.size()));
        // Closed before the check, so a failure to flush the last bytes is caught too.
        f.close();
        if (!f) {
            throw std::runtime_error("cannot write " + partial.string());
        }
    }
    std::filesystem::rename(partial, file);
}

void fade_edges(std::vector<float>& samples, double seconds) {
    // Capped at half the buffer so the two ramps never overlap.
    const size_t n = std::min(samples.size() / 2, static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < n; ++i) {
        // Gain is 0 at the outermost sample and 0.5 at i = n / 2.
        const double g = 0.5 - 0.5 * std::cos(3.141592653589793 * i / n);
        samples[i] = static_cast<float>(samples[i] * g);
        samples[samples.size() - 1 - i] = static_cast<float>(samples[samples.size() - 1 - i] * g);
    }
}

}  // namespace kelvara::assetgen
