#pragma once

#include <filesystem>
#include <vector>

namespace kelvara::assetgen {

// Each writer makes one asset (or one set) from nothing but code and a fixed seed.
void write_icon(const std::filesystem::path& file);
// The icon at size x size pixels for the desktop's icon theme.
void write_desktop_icon(int size, const std::filesystem::path& file);
void write_title(const std::filesystem::path& file);
// Writes the consecutive frames of the menu's background loop, the first to files[0].
void write_menu_background(const std::vector<std::filesystem::path>& files);

inline constexpr int kPlaylistSongCount = 7;
// Playlist songs 0 to 6 are the files music0 to music6.
void write_playlist_song(int index, const std::filesystem::path& file);
void write_menu_song(const std::filesystem::path& file);
void write_snow_pickup(const std::filesystem::path& file);
void write_powerup_active(const std::filesystem::path& file);

}  // namespace kelvara::assetgen
