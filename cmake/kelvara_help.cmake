# The answers to --help and --version for a platform whose game answers them itself, written
# into generated/kelvara_help.hpp. They are the Linux launcher's own words
# (packaging/kelvara-launcher.sh.in), taken from it, with its paragraph on where the files are
# said for a game whose files sit beside it.
include_guard(GLOBAL)

set(kelvara_launcher_template ${CMAKE_SOURCE_DIR}/packaging/kelvara-launcher.sh.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kelvara_launcher_template})
file(READ ${kelvara_launcher_template} kelvara_launcher)

set(kelvara_help_start "print_help() {\n    cat <<EOF\n")
string(FIND "${kelvara_launcher}" "${kelvara_help_start}" kelvara_start)
string(FIND "${kelvara_launcher}" "\nEOF\n}" kelvara_end)
if(kelvara_start LESS 0 OR kelvara_end LESS kelvara_start)
    message(FATAL_ERROR "no help text found in ${kelvara_launcher_template}")
endif()
string(LENGTH "${kelvara_help_start}" kelvara_length)
math(EXPR kelvara_start "${kelvara_start} + ${kelvara_length}")
math(EXPR kelvara_length "${kelvara_end} + 1 - ${kelvara_start}")
string(SUBSTRING "${kelvara_launcher}" ${kelvara_start} ${kelvara_length} kelvara_help)

string(FIND "${kelvara_help}" "Files: " kelvara_files_start)
string(FIND "${kelvara_help}" "The game saves nothing" kelvara_files_end)
if(kelvara_files_start LESS 0 OR kelvara_files_end LESS kelvara_files_start)
    message(FATAL_ERROR "no Files paragraph in the help of ${kelvara_launcher_template}")
endif()
string(SUBSTRING "${kelvara_help}" 0 ${kelvara_files_start} kelvara_help_before)
string(SUBSTRING "${kelvara_help}" ${kelvara_files_end} -1 kelvara_help_after)
set(kelvara_help
    "${kelvara_help_before}Files: the pictures, font and sounds are in the folder of the game.\n${kelvara_help_after}")
string(CONFIGURE "${kelvara_help}" kelvara_help @ONLY)
if(kelvara_help MATCHES "[$@]")
    message(FATAL_ERROR "the help of ${kelvara_launcher_template} has shell words left "
                        "that this build cannot say: ${kelvara_help}")
endif()

if(NOT kelvara_launcher MATCHES "--version\\)\n *echo \"([^\"]*)\"")
    message(FATAL_ERROR "no --version answer found in ${kelvara_launcher_template}")
endif()
string(CONFIGURE "${CMAKE_MATCH_1}" kelvara_version_line @ONLY)

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/kelvara_help.hpp
    CONTENT "// Written by the build from packaging/kelvara-launcher.sh.in: change the words there.
#pragma once

namespace kelvara {

inline constexpr const char* help_text = R\"kelvara_help(@kelvara_help@)kelvara_help\";
inline constexpr const char* version_line = \"@kelvara_version_line@\";

}  // namespace kelvara
" @ONLY)
