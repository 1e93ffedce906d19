#pragma once

#include <filesystem>
#include <vector>

namespace kelvara::assetgen {

constexpr int kSampleRate = 22050;

// Writes mono 16-bit PCM. Samples are clamped to [-1, 1] and rounded, nothing else.
void write_wav(const std::filesystem::path& file, const std::vector<float>& samples);

// Ramps the first and last `seconds` with a raised cosine so playback starts and stops
// without a click.
void fade_edges(std::vector<float>& samples, double seconds);

}  // namespace kelvara::assetgen
