#include <iostream>

#include "platform/launch.hpp"

namespace kelvara {

// The launcher script (packaging/kelvara-launcher.sh.in) answers the command line, finds the
// assets' folder and probes the audio device before it starts the game.

std::optional<int> answer_command_line(int, char**) {
    return std::nullopt;
}

void prepare_to_play() {}

void report_failure(std::string_view line) {
    std::cerr << line << std::endl;
}

}  // namespace kelvara
