/*
 * Lets the command line answer first and end the process with its status; otherwise it prepares,
 * then builds the platform before the App that uses it. An exception from these steps is reported
 * and returns 1.
 */
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <string>

#include "app.hpp"
#include "kelvara_version.hpp"
#include "platform/launch.hpp"

int main(int argc, char** argv) {
    if (const auto status = kelvara::answer_command_line(argc, argv)) {
        return *status;
    }
    try {
        kelvara::prepare_to_play();
        kelvara::SdlPlatform platform(static_cast<std::uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
        kelvara::App app(kelvara::version_text, platform);
        return app.main();
    } catch (const std::exception& error) {
        kelvara::report_failure(std::string("kelvara: ") + error.what());
        return 1;
    }
}
