#include "platform/wav_file.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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
// A sampler chunk: its loop count 28 bytes in, its loops of 24 bytes each from byte 36.
constexpr std::size_t kLoopCountAt = 28;
constexpr std::size_t kFirstLoopAt = 36;
constexpr std::size_t kLoopLength = 24;
// The text tags of a LIST chunk of INFO that SDL_mixer copies out, each as a tag, a length
// and a text it reads up to its terminating zero.
constexpr std::array<std::string_view, 4> kCopiedTags{"INAM", "IART", "IALB", "BCPR"};

template <std::size_t N>
bool read_exactly(SDL_RWops& stream, std::array<Uint8, N>& bytes) {
    return SDL_RWread(&stream, bytes.data(), 1, N) == N;
}

template <typename Bytes>
bool tag_at(const Bytes& bytes, std::size_t at, std::string_view tag) {
    return std::memcmp(bytes.data() + at, tag.data(), 4) == 0;
}

template <typename Bytes>
Uint32 little_endian(const Bytes& bytes, std::size_t at, int size) {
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

// The chunks as SDL reads a sound effect: the first format, then the first data, each chunk
// padded to an even length.
std::optional<std::string> effect_reader_fault(SDL_RWops& stream, Sint64 size) {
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

// A sampler chunk whose loops fit in it: SDL_mixer reads as many as the count says.
std::optional<std::string> sampler_fault(const std::vector<Uint8>& body) {
    if (body.size() < kFirstLoopAt) {
        return "its sample loops are cut short";
    }
    const std::size_t room = (body.size() - kFirstLoopAt) / kLoopLength;
    if (little_endian(body, kLoopCountAt, 4) > room) {
        return "its sample loops run past their chunk";
    }
    return std::nullopt;
}

// A LIST chunk read the way SDL_mixer reads it, byte by byte for the text tags it copies: a
// tag's length must lie inside the chunk and its text must end inside it.
std::optional<std::string> text_tags_fault(const std::vector<Uint8>& body) {
    constexpr const char* kFault = "its text tags run past their chunk";
    if (body.size() < 4) {
        return kFault;
    }
    if (!tag_at(body, 0, "INFO")) {
        return std::nullopt;
    }
    for (std::size_t at = 4; at + 4 < body.size();) {
        const bool copied =
            std::any_of(kCopiedTags.begin(), kCopiedTags.end(),
                        [&](std::string_view tag) { return tag_at(body, at, tag); });
        if (!copied) {
            ++at;
            continue;
        }
        at += 4;
        if (at + 4 > body.size()) {
            return kFault;
        }
        const Uint32 length = little_endian(body, at, 4);
        if (length > body.size()) {
            continue;  // the reader skips a length it can see is wrong, from the length itself
        }
        at += 4;
        if (std::find(body.begin() + static_cast<long>(at), body.end(), 0) == body.end()) {
            return kFault;
        }
        at += length;
    }
    return std::nullopt;
}

// A chunk that SDL_mixer's music reader takes in: a format, or one it reads whole into memory,
// trusting its length and the counts inside it.
std::optional<std::string> music_chunk_fault(SDL_RWops& stream,
                                             const std::array<Uint8, kChunkHeader>& header,
                                             Uint32 length, Sint64 left) {
    if (tag_at(header, 0, "fmt ")) {
        return format_fault(stream, length);
    }
    const bool sampler = tag_at(header, 0, "smpl");
    const bool text = tag_at(header, 0, "LIST");
    if (!sampler && !text && !tag_at(header, 0, "id3 ")) {
        return std::nullopt;
    }
    if (left < length) {
        return "the file is cut short";
    }
    std::vector<Uint8> body(length);
    if (SDL_RWread(&stream, body.data(), 1, length) != length) {
        return "the file cannot be read through";
    }
    if (sampler) {
        return sampler_fault(body);
    }
    return text ? text_tags_fault(body) : std::nullopt;
}

// The chunks as SDL_mixer reads a music track, which is not how SDL reads an effect: on past
// the sound data to the end of the file, with no pad byte after a chunk of odd length, up to
// the first chunk that says it is empty, taking in every format it meets (the last one wins).
// A format only this reader saw went unchecked into SDL's resampler, whose buffer size then
// overflowed (a fuzz run hit it); reading the reader then showed the chunks it trusts.
std::optional<std::string> music_reader_fault(SDL_RWops& stream, Sint64 size) {
    Sint64 at = kRiffHeader;
    while (true) {
        std::array<Uint8, kChunkHeader> header{};
        if (SDL_RWseek(&stream, at, RW_SEEK_SET) < 0 || !read_exactly(stream, header)) {
            return std::nullopt;
        }
        const Uint32 length = little_endian(header, 4, 4);
        if (length == 0) {
            return std::nullopt;
        }
        at += kChunkHeader;
        if (auto fault = music_chunk_fault(stream, header, length, size - at)) {
            return fault;
        }
        at += length;
    }
}

}  // namespace

std::optional<std::string> wav_fault(SDL_RWops& stream) {
    const Sint64 size = SDL_RWsize(&stream);
    if (auto fault = effect_reader_fault(stream, size)) {
        return fault;
    }
    return music_reader_fault(stream, size);
}

}  // namespace kelvara
