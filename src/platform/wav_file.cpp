#include "platform/wav_file.hpp"

#include <array>
#include <cstddef>
#include <cstring>
#include <string>

namespace kelvara {
namespace {

constexpr std::size_t kRiffHeader = 12;
constexpr std::size_t kChunkHeader = 8;
constexpr Uint32 kFormatLength = 16;
// The sample rates the game plays. SDL converts every sound to the device's rate, and far
// outside these its resampler's arithmetic overflows (a rate of hundreds of millions of hertz
// asks for a negative amount of memory), while a rate of a few hertz would grow a short sound
// into gigabytes.
constexpr Uint32 kLowestRate = 4000;
constexpr Uint32 kHighestRate = 384000;
// SDL holds a sound's channel count in one byte and converts at most 7.1 surround: a count it
// cannot hold wraps, to 0 for 256 channels, and SDL_mixer's music reader then divides by it.
constexpr Uint32 kMostChannels = 8;

template <std::size_t N>
bool read_exactly(SDL_RWops& stream, std::array<Uint8, N>& bytes) {
    return SDL_RWread(&stream, bytes.data(), 1, N) == N;
}

template <std::size_t N>
bool tag_at(const std::array<Uint8, N>& bytes, std::size_t at, const char* tag) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

template <std::size_t N>
Uint32 little_endian(const std::array<Uint8, N>& bytes, std::size_t at, int size) {
    Uint32 value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

// A format every player can make sense of: some channels, a sample rate and a frame size.
std::optional<std::string> format_fault(SDL_RWops& stream, Uint32 length) {
    std::array<Uint8, kFormatLength> format{};
    if (length < kFormatLength || !read_exactly(stream, format)) {
        return "its sound format is cut short";
    }
    const Uint32 channels = little_endian(format, 2, 2);
    const Uint32 rate = little_endian(format, 4, 4);
    const Uint32 frame_size = little_endian(format, 12, 2);
    if (channels == 0 || rate == 0 || frame_size == 0) {
        return "its sound format is damaged";
    }
    if (channels > kMostChannels) {
        return "its channel count (" + std::to_string(channels) + ") is out of range";
    }
    if (rate < kLowestRate || rate > kHighestRate) {
        return "its sample rate (" + std::to_string(rate) + " Hz) is out of range";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> wav_fault(SDL_RWops& stream) {
    const Sint64 size = SDL_RWsize(&stream);
    std::array<Uint8, kRiffHeader> riff{};
    if (size < 0 || !read_exactly(stream, riff) || !tag_at(riff, 0, "RIFF") ||
        !tag_at(riff, 8, "WAVE")) {
        return "it is not a WAV sound";
    }
    bool has_format = false;
    Sint64 at = kRiffHeader;
    while (true) {
        std::array<Uint8, kChunkHeader> header{};
        if (!read_exactly(stream, header)) {
            return has_format ? "it holds no sound data" : "it holds no sound format";
        }
        const Uint32 length = little_endian(header, 4, 4);
        at += kChunkHeader;
        if (size - at < length) {
            return "the file is cut short";
        }
        if (tag_at(header, 0, "fmt ")) {
            if (auto fault = format_fault(stream, length)) {
                return fault;
            }
            has_format = true;
        } else if (tag_at(header, 0, "data")) {
            return has_format
                       ? std::nullopt
                       : std::optional<std::string>("its sound data comes before its format");
        }
        // Chunks are padded to an even length.
        at += length + (length & 1U);
        if (SDL_RWseek(&stream, at, RW_SEEK_SET) < 0) {
            return "the file cannot be read through";
        }
    }
}

}  // namespace kelvara
