#include <SDL.h>
#include <windows.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "kelvara_help.hpp"
#include "platform/audio_device.hpp"
#include "platform/launch.hpp"

namespace kelvara {

namespace {

constexpr int kUsageStatus = 2;
constexpr const char* kDummyAudioLine =
    "kelvara: no audio device could be opened; playing without sound (SDL_AUDIODRIVER=dummy)";

// A windowed program starts with no console. Started from one, it writes its answers there;
// where its output already goes somewhere (a pipe, a file), it keeps going there.
void attach_parent_console() {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output != nullptr && output != INVALID_HANDLE_VALUE) {
        return;
    }
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
        std::cout.clear();
        std::cerr.clear();
    }
}

// The folder of the running .exe, where its assets are.
std::filesystem::path program_folder() {
    std::vector<wchar_t> name(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length < name.size()) {
            return std::filesystem::path(std::wstring(name.data(), length)).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

// Opens the audio device as the game will (SDL's audio system on its driver, then the mixer with
// the game's format) and closes it again.
bool audio_device_opens() {
    bool opened = false;
    if (SDL_Init(0) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        try {
            MixerLibrary mixer;
            AudioDevice device;
            opened = true;
        } catch (const std::exception&) {
            opened = false;
        }
    }
    SDL_Quit();
    return opened;
}

}  // namespace

std::optional<int> answer_command_line(int argc, char** argv) {
    if (argc == 1) {
        return std::nullopt;
    }
    attach_parent_console();
    if (argc > 2) {
        std::cerr << "kelvara: too many arguments; try 'kelvara --help'" << std::endl;
        return kUsageStatus;
    }
    const std::string argument = argv[1];
    if (argument == "--help") {
        std::cout << help_text << std::flush;
        return 0;
    }
    if (argument == "--version") {
        std::cout << version_line << std::endl;
        return 0;
    }
    std::cerr << "kelvara: unknown argument '" << argument << "'; try 'kelvara --help'"
              << std::endl;
    return kUsageStatus;
}

void prepare_to_play() {
    // Started from a shortcut, Explorer or a console elsewhere, the game still reads its
    // pictures, font and sounds from beside itself.
    std::filesystem::current_path(program_folder());
    // SDL ignores an empty SDL_AUDIODRIVER, so an empty one is no choice either.
    const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
    if ((chosen == nullptr || *chosen == '\0') && !audio_device_opens()) {
        std::cerr << kDummyAudioLine << std::endl;
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
}

void report_failure(std::string_view line) {
    const std::string text(line);
    std::cerr << text << std::endl;
    // A windowed program's standard error is read by nobody when it was started from Explorer.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Kelvara", text.c_str(), nullptr);
}

}  // namespace kelvara
