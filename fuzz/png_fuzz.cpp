// Any bytes as a picture of the game, through the game's own loader: the damage check, then
// SDL_image, then the conversion to the pixel format every image is drawn in.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "cpu_budget.hpp"
#include "platform/file_damage.hpp"
#include "platform/image.hpp"
#include "platform/sdl_error.hpp"

namespace {

std::uint32_t read_big_endian(const std::uint8_t* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
           (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
}

void write_big_endian(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }
}

// Rewrites the checksum of every whole chunk to match its contents, framed as the check reads
// them.
void mend_checksums(std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> signature(kelvara::kPngSignature);
    if (size < signature.size() || !std::equal(signature.begin(), signature.end(), data)) {
        return;
    }
    std::size_t at = signature.size();
    while (size - at >= kelvara::kPngChunkFrame) {
        const std::size_t length = read_big_endian(data + at);
        if (size - at - kelvara::kPngChunkFrame < length) {
            return;
        }
        write_big_endian(data + at + 8 + length, kelvara::png_crc({data + at + 4, length + 4}));
        at += kelvara::kPngChunkFrame + length;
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
    try {
        kelvara::load_image({data, size}, "images/title.png");
    } catch (const kelvara::SdlError&) {
        // Refused with a reason, as the game stops on a bad picture.
    }
    return 0;
}
