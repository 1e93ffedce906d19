# The compiler warnings every target of ours is built with, in KELVARA_WARNING_FLAGS.
# They stop the build in the test, soak, sanitizer and fuzz presets, where the code is changed;
# a player's build (`make run`, the Debian packages) only prints them, so that a newer
# compiler's new warning never keeps anyone from playing.
include_guard(GLOBAL)

option(KELVARA_WERROR "Treat compiler warnings as errors" OFF)
set(KELVARA_WARNING_FLAGS -Wall -Wextra -Wpedantic)
if(KELVARA_WERROR)
    list(APPEND KELVARA_WARNING_FLAGS -Werror)
endif()
