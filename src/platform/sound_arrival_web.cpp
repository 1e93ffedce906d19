#include <emscripten.h>
#include <unistd.h>

#include <deque>
#include <utility>

#include "platform/sound_arrival.hpp"

namespace kelvara {
namespace {

// The page owns one of each for its one game: the page's script calls in on the same thread
// between frames.
std::function<void(const std::string&)>& sound_arrival_listener() {
    static std::function<void(const std::string&)> arrived;
    return arrived;
}

std::deque<std::string>& sound_arrivals_waiting() {
    static std::deque<std::string> waiting;
    return waiting;
}

}  // namespace

bool sound_file_arrived(const std::string& path) {
    // The page writes a fetched file into the game's file system whole, in one call.
    return access(path.c_str(), F_OK) == 0;
}

void on_sound_file_arrival(std::function<void(const std::string&)> arrived) {
    sound_arrival_listener() = std::move(arrived);
}

void deliver_sound_arrivals() {
    while (!sound_arrivals_waiting().empty()) {
        const std::string path = std::move(sound_arrivals_waiting().front());
        sound_arrivals_waiting().pop_front();
        if (sound_arrival_listener()) {
            sound_arrival_listener()(path);
        }
    }
}

}  // namespace kelvara

// The page's script calls this once it has written a fetched sound file.
extern "C" EMSCRIPTEN_KEEPALIVE void kelvara_sound_file_arrived(const char* path) {
    kelvara::sound_arrivals_waiting().emplace_back(path);
}
