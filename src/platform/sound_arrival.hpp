#pragma once

#include <functional>
#include <string>

namespace kelvara {

// Sound files that may come after the game has started. A page shows its menu before its music
// has downloaded and fetches the tracks in the background; on a desktop every file is there
// from the start, and none arrives later.

// Whether the file is here to be read now.
bool sound_file_arrived(const std::string& path);
// From now on `arrived` hears of each file that arrives; an empty function stops that.
void on_sound_file_arrival(std::function<void(const std::string&)> arrived);
// Tells the listener of the files that arrived since the last call. The loop calls it between
// frames, where an error it throws stops the game as any other does.
void deliver_sound_arrivals();

}  // namespace kelvara
