// Any bytes as a picture of the game: the damage check, then SDL_image, then the conversion to
// the pixel format every image is drawn in.
#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "cpu_budget.hpp"
#include "platform/file_damage.hpp"
#include "platform/sdl_handles.hpp"

namespace {

using kelvara::SurfacePtr;

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kChunkFrame = 12;

std::uint32_t read_big_endian(const std::uint8_t* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
           (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
}

void write_big_endian(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }
}

std::uint32_t chunk_crc(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t crc = 0xffffffffU;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320U & (0U - (crc & 1U)));
        }
    }
    return ~crc;
}

// Rewrites the checksum of every whole chunk to match its contents.
void mend_checksums(std::uint8_t* data, std::size_t size) {
    if (size < kPngSignature.size() ||
        std::memcmp(data, kPngSignature.data(), kPngSignature.size()) != 0) {
        return;
    }
    std::size_t at = kPngSignature.size();
    while (size - at >= kChunkFrame) {
        const std::size_t length = read_big_endian(data + at);
        if (size - at - kChunkFrame < length) {
            return;
        }
        write_big_endian(data + at + 8 + length, chunk_crc(data + at + 4, length + 4));
        at += kChunkFrame + length;
    }
}

}  // namespace

extern "C" size_t LLVMFuzzerMutate(std::uint8_t* data, size_t size, size_t max_size);

// A mutated PNG nearly always fails its chunk checksums, and the check stops it before the
// decoder sees it. Every other mutant has its checksums mended, so libpng is fuzzed as well as
// the check.
extern "C" size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t max_size,
                                          unsigned int seed) {
    size = LLVMFuzzerMutate(data, size, max_size);
    if (seed % 2 == 0) {
        mend_checksums(data, size);
    }
    return size;
}

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const kelvara::fuzz::CpuBudget budget;
    const std::vector<unsigned char> bytes(data, data + size);
    if (kelvara::png_damage(bytes)) {
        return 0;
    }
    // The type is what IMG_Load takes from a file's name: every picture of the game is a .png.
    SurfacePtr loaded(IMG_LoadTyped_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1, "png"));
    if (!loaded) {
        return 0;
    }
    SDL_SetSurfaceBlendMode(loaded.get(), SDL_BLENDMODE_BLEND);
    const SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (converted) {
        SDL_SetSurfaceBlendMode(converted.get(), SDL_BLENDMODE_BLEND);
    }
    return 0;
}
