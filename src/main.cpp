#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <iostream>

#include "app.hpp"
#include "kelvara_version.hpp"

int main(int, char**) {
    try {
        kelvara::SdlPlatform platform(static_cast<std::uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
        kelvara::App app(kelvara::version_text, platform);
        return app.main();
    } catch (const std::exception& error) {
        std::cerr << "kelvara: " << error.what() << std::endl;
        return 1;
    }
}
