#pragma once

#include <cstdlib>
#include <string>

namespace kelvara::testing {

// Sets and removes environment variables of the test process, on Linux and on Windows (where
// the C library has no setenv: an empty value removes a variable there).
inline void set_environment(const std::string& name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name.c_str(), value.c_str());
#else
    setenv(name.c_str(), value.c_str(), 1);
#endif
}

inline void remove_environment(const std::string& name) {
#ifdef _WIN32
    _putenv_s(name.c_str(), "");
#else
    unsetenv(name.c_str());
#endif
}

}  // namespace kelvara::testing
