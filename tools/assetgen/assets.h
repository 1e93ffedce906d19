#pragma once

#include <filesystem>

namespace kelvara::assetgen {

// Each writer makes one asset (or one set) from nothing but code and a fixed seed.
void writeIcon(const std::filesystem::path& file);
void writeTitle(const std::filesystem::path& file);
// Writes frame_1.png .. frame_<count>.png into dir.
void writeMenuBackground(const std::filesystem::path& dir, int count);

// Number of songs: music0..music6 plus the menu song.
constexpr int kSongCount = 8;
// Song index 0..6 writes musicN, index 7 the menu song.
void writeSong(int index, const std::filesystem::path& file);
void writeSnowPickup(const std::filesystem::path& file);
void writePowerupActive(const std::filesystem::path& file);

}  // namespace kelvara::assetgen
