#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#ifdef _WIN32
#include "kelvara_help.hpp"
#endif

namespace kelvara::testing {

// The texts that tell players how to play, as they ship: the README and the launcher's help.

inline std::string whole_file(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

#ifdef _WIN32
// On Windows the game answers --help itself, with the launcher's words.
inline std::string launcher_help() {
    return help_text;
}
#else
inline std::string launcher_help() {
    const std::string command = std::string(KELVARA_BUILD_LAUNCHER) + " --help";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return "";
    }
    std::string text;
    char chunk[512];
    while (const std::size_t read = std::fread(chunk, 1, sizeof chunk, pipe)) {
        text.append(chunk, read);
    }
    EXPECT_EQ(pclose(pipe), 0) << command;
    return text;
}
#endif

// `text` from the end of `from` to the start of `to` (or its end).
inline std::string between(const std::string& text, const std::string& from,
                           const std::string& to) {
    const std::size_t start = text.find(from);
    if (start == std::string::npos) {
        return "";
    }
    const std::size_t body = start + from.size();
    const std::size_t end = text.find(to, body);
    return text.substr(body, end == std::string::npos ? std::string::npos : end - body);
}

}  // namespace kelvara::testing
