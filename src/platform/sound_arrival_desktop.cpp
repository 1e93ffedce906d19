#include "platform/sound_arrival.hpp"

namespace kelvara {

// Every sound file is installed beside the game before it starts: a missing one is missing for
// good, and the mixer says so when it opens it.
bool sound_file_arrived(const std::string&) {
    return true;
}

void on_sound_file_arrival(std::function<void(const std::string&)>) {}

void deliver_sound_arrivals() {}

}  // namespace kelvara
