#include "platform/wav_file.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvara {
namespace {

using Bytes = std::vector<std::uint8_t>;

void append_tag(Bytes& bytes, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

void append_le(Bytes& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void append_chunk(Bytes& bytes, const char* tag, const Bytes& body) {
    append_tag(bytes, tag);
    append_le(bytes, static_cast<std::uint32_t>(body.size()), 4);
    bytes.insert(bytes.end(), body.begin(), body.end());
    if (body.size() % 2 == 1) {
        bytes.push_back(0);
    }
}

// 16-bit PCM: channels, rate, bytes per second, frame size, bits. The frame size is two bytes
// a channel unless given.
Bytes pcm_format(std::uint32_t channels = 2, std::uint32_t rate = 44100,
                 std::optional<std::uint32_t> frame_size = std::nullopt) {
    Bytes format;
    append_le(format, 1, 2);
    append_le(format, channels, 2);
    append_le(format, rate, 4);
    append_le(format, rate * channels * 2, 4);
    append_le(format, frame_size.value_or(channels * 2), 2);
    append_le(format, 16, 2);
    return format;
}

Bytes riff(const std::vector<std::pair<const char*, Bytes>>& chunks) {
    Bytes body;
    append_tag(body, "WAVE");
    for (const auto& [tag, chunk] : chunks) {
        append_chunk(body, tag, chunk);
    }
    Bytes file;
    append_tag(file, "RIFF");
    append_le(file, static_cast<std::uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

std::optional<std::string> fault_of(const Bytes& bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const std::optional<std::string> fault = wav_fault(*stream);
    SDL_RWclose(stream);
    return fault;
}

const Bytes kSamples(400, 7);

TEST(WavFile, AWholeSoundPassesWithOddChunksBeforeItsData) {
    EXPECT_EQ(fault_of(riff({{"fmt ", pcm_format()}, {"data", kSamples}})), std::nullopt);
    EXPECT_EQ(fault_of(riff({{"LIST", Bytes(5, 1)},
                             {"fmt ", pcm_format()},
                             {"fact", Bytes(4)},
                             {"data", kSamples}})),
              std::nullopt);
}

TEST(WavFile, DamageIsNamed) {
    Bytes cut_short = riff({{"fmt ", pcm_format()}, {"data", kSamples}});
    cut_short.resize(cut_short.size() - 1);
    Bytes format_cut = riff({{"fmt ", pcm_format()}});
    format_cut.resize(format_cut.size() - 6);
    Bytes not_wave = riff({{"fmt ", pcm_format()}, {"data", kSamples}});
    not_wave[8] = 'A';
    Bytes short_format = pcm_format();
    short_format.resize(10);
    const std::vector<std::pair<Bytes, std::string>> cases{
        {{'R', 'I', 'F', 'F'}, "it is not a WAV sound"},
        {Bytes(64, '#'), "it is not a WAV sound"},
        {not_wave, "it is not a WAV sound"},
        {cut_short, "the file is cut short"},
        {format_cut, "the file is cut short"},
        {riff({{"fmt ", short_format}}), "its sound format is cut short"},
        {riff({{"fmt ", pcm_format(0)}, {"data", kSamples}}), "its sound format is damaged"},
        {riff({{"fmt ", pcm_format(2, 0)}, {"data", kSamples}}), "its sound format is damaged"},
        {riff({{"fmt ", pcm_format(2, 44100, 0)}, {"data", kSamples}}),
         "its sound format is damaged"},
        {riff({{"data", kSamples}, {"fmt ", pcm_format()}}),
         "its sound data comes before its format"},
        {riff({{"fmt ", pcm_format()}}), "it holds no sound data"},
        {riff({{"LIST", Bytes(8)}}), "it holds no sound format"},
    };
    for (const auto& [bytes, fault] : cases) {
        SCOPED_TRACE(fault);
        EXPECT_EQ(fault_of(bytes), fault);
    }
}

TEST(WavFile, AChannelCountSdlCannotHoldIsRefused) {
    const std::vector<std::pair<std::uint32_t, std::optional<std::string>>> cases{
        {1, std::nullopt},
        {8, std::nullopt},
        {9, "its channel count (9) is out of range"},
        // Found by fuzzing: held in one byte this is 0, and SDL_mixer divided by it.
        {0xF900, "its channel count (63744) is out of range"},
    };
    for (const auto& [channels, fault] : cases) {
        SCOPED_TRACE(channels);
        EXPECT_EQ(fault_of(riff({{"fmt ", pcm_format(channels)}, {"data", kSamples}})), fault);
    }
}

TEST(WavFile, ASampleRateOutsideWhatTheGamePlaysIsRefused) {
    const std::vector<std::pair<std::uint32_t, std::optional<std::string>>> cases{
        {3999, "its sample rate (3999 Hz) is out of range"},
        {4000, std::nullopt},
        {384000, std::nullopt},
        {384001, "its sample rate (384001 Hz) is out of range"},
        // Found by fuzzing: SDL's resampler overflowed on this rate.
        {793073216, "its sample rate (793073216 Hz) is out of range"},
    };
    for (const auto& [rate, fault] : cases) {
        SCOPED_TRACE(rate);
        EXPECT_EQ(fault_of(riff({{"fmt ", pcm_format(1, rate)}, {"data", kSamples}})), fault);
    }
}

// A chunk as it stands in a file: its tag, its length and its bytes, unpadded.
Bytes chunk_bytes(const char* tag, const Bytes& body) {
    Bytes bytes;
    append_chunk(bytes, tag, body);
    return bytes;
}

Bytes text_tags(const char* tag, std::uint32_t length, const Bytes& text) {
    Bytes list;
    append_tag(list, "INFO");
    append_tag(list, tag);
    append_le(list, length, 4);
    list.insert(list.end(), text.begin(), text.end());
    return list;
}

// A sampler chunk whose loop count is `loops`, holding `room` loops.
Bytes sampler(std::uint32_t loops, std::size_t room) {
    Bytes chunk(36 + 24 * room, 0);
    for (int i = 0; i < 4; ++i) {
        chunk[28 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(loops >> (8 * i));
    }
    return chunk;
}

// SDL_mixer reads music on past the data, skips no pad byte, and takes in every format and
// every LIST and sampler chunk it meets; each of these reached it unchecked and crashed it.
TEST(WavFile, ChunksTheMusicReaderTakesInAreCheckedAsItReadsThem) {
    const Bytes bad_rate = pcm_format(1, 793073216);
    // Behind a chunk of one byte, a reader that skips no pad byte reads "\0xyz", of length 9,
    // and lands inside "junk", on a format no other reader sees.
    const Bytes behind_a_pad_byte = riff({{"fmt ", pcm_format()},
                                          {"odd ", Bytes(1)},
                                          {"xyz\t", Bytes()},
                                          {"junk", chunk_bytes("fmt ", bad_rate)},
                                          {"data", kSamples}});
    // A whole sound, then a chunk of this tag whose length says 4 GB.
    const auto past_the_end = [](const char* tag) {
        Bytes bytes = riff({{"fmt ", pcm_format()}, {"data", kSamples}});
        const Bytes huge = chunk_bytes(tag, Bytes(8));
        bytes.insert(bytes.end(), huge.begin(), huge.end());
        bytes[bytes.size() - 9] = 0xF0;  // its length's top byte
        return bytes;
    };
    const Bytes name = {'S', 'n', 'o', 'w', 0};
    const std::vector<std::pair<Bytes, std::optional<std::string>>> cases{
        {riff({{"fmt ", pcm_format()}, {"data", kSamples}, {"fmt ", bad_rate}}),
         "its sample rate (793073216 Hz) is out of range"},
        {behind_a_pad_byte, "its sample rate (793073216 Hz) is out of range"},
        {past_the_end("LIST"), "the file is cut short"},
        {past_the_end("smpl"), "the file is cut short"},
        {past_the_end("id3 "), "the file is cut short"},
        // A chunk that ends exactly where the file does is whole.
        {riff({{"fmt ", pcm_format()}, {"data", kSamples}, {"smpl", sampler(1, 1)}}), std::nullopt},
        {riff({{"fmt ", pcm_format()}, {"data", kSamples}, {"id3 ", Bytes(10, 'x')}}),
         std::nullopt},
        {riff({{"fmt ", pcm_format()}, {"smpl", sampler(1, 1)}, {"data", kSamples}}), std::nullopt},
        {riff({{"fmt ", pcm_format()}, {"smpl", sampler(2, 1)}, {"data", kSamples}}),
         "its sample loops run past their chunk"},
        {riff({{"fmt ", pcm_format()}, {"smpl", sampler(0x7FFFFFFF, 1)}, {"data", kSamples}}),
         "its sample loops run past their chunk"},
        // The reader stops at the first empty chunk and never sees what comes after it.
        {riff({{"fmt ", pcm_format()}, {"data", kSamples}, {"none", Bytes()}, {"fmt ", bad_rate}}),
         std::nullopt},
        {riff({{"fmt ", pcm_format()}, {"smpl", Bytes(30)}, {"data", kSamples}}),
         "its sample loops are cut short"},
        {riff({{"fmt ", pcm_format()}, {"data", kSamples}, {"LIST", text_tags("INAM", 5, name)}}),
         std::nullopt},
        // After odd data the music reader reads one byte early, and its walk ends harmlessly.
        {riff({{"fmt ", pcm_format()},
               {"data", Bytes(401, 7)},
               {"LIST", text_tags("INAM", 5, name)}}),
         std::nullopt},
        // A length longer than the chunk the reader skips over, reading on byte by byte.
        {riff({{"fmt ", pcm_format()}, {"LIST", text_tags("IART", 999, name)}, {"data", kSamples}}),
         std::nullopt},
        {riff({{"fmt ", pcm_format()},
               {"LIST", text_tags("INAM", 4, {'S', 'n', 'o', 'w'})},
               {"data", kSamples}}),
         "its text tags run past their chunk"},
        {riff({{"fmt ", pcm_format()}, {"LIST", {'I', 'N'}}, {"data", kSamples}}),
         "its text tags run past their chunk"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fault_of(cases[i].first), cases[i].second);
    }
}

}  // namespace
}  // namespace kelvara
