#pragma once

#include <optional>
#include <string_view>

namespace kelvara {

// What happens around the game before it starts and when it cannot, which differs from one
// platform to another. On Linux a launcher script around the game does it all; a platform
// without one does it here.

// Answers the command line (--help, --version, an unknown argument) and returns the status to
// end with; nothing when the game should start.
std::optional<int> answer_command_line(int argc, char** argv);

// Readies the process for the game: its assets' folder as the working directory, and SDL's
// dummy audio driver, with one line saying so, when no audio device opens.
void prepare_to_play();

// Tells the player, in one line, why the game could not start or had to stop.
void report_failure(std::string_view line);

}  // namespace kelvara
