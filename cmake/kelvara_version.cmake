# The game's one version, and its release date, are those of the latest entry of
# debian/changelog: a release adds an entry there (`dch -v 1.3.2-1`) and changes nothing else.
# Its upstream part, 1.3.1 of 1.3.1-1, is the project's version; the text the game shows in
# its caption is derived from it here. The game, the launcher, the Debian packages, the man
# page and the software-centre metadata all take their version from these variables.
# Included before project(), which takes its version from here.
include_guard(GLOBAL)

cmake_path(SET kelvara_changelog NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kelvara_changelog})
file(STRINGS ${kelvara_changelog} kelvara_heading LIMIT_COUNT 1 REGEX "^kelvara \\(")
if(NOT kelvara_heading MATCHES "^kelvara \\(([0-9]+\\.[0-9]+\\.[0-9]+)-[^)]+\\)")
    message(FATAL_ERROR "debian/changelog does not start with 'kelvara (X.Y.Z-N)': ${kelvara_heading}")
endif()
set(KELVARA_VERSION ${CMAKE_MATCH_1})
# Still in alpha: the caption reads "Kelvara - vAlpha 1.3.1a" for version 1.3.1.
set(KELVARA_VERSION_TEXT "Alpha ${KELVARA_VERSION}a")

# The release date, from the entry's sign-off line (" -- name <mail>  Wed, 16 Dec 2026 ..."),
# in the form the man page and the metadata want. Fixed, not the build's date, so packages
# build the same bytes every time.
file(STRINGS ${kelvara_changelog} kelvara_signoff LIMIT_COUNT 1 REGEX "^ -- ")
if(NOT kelvara_signoff MATCHES ",  ?([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "debian/changelog's first sign-off line has no date: ${kelvara_signoff}")
endif()
set(kelvara_day ${CMAKE_MATCH_1})
set(kelvara_year ${CMAKE_MATCH_3})
set(kelvara_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND kelvara_months ${CMAKE_MATCH_2} kelvara_month)
math(EXPR kelvara_month "${kelvara_month} + 1" OUTPUT_FORMAT DECIMAL)
foreach(part IN ITEMS kelvara_day kelvara_month)
    string(LENGTH ${${part}} length)
    if(length EQUAL 1)
        set(${part} 0${${part}})
    endif()
endforeach()
set(KELVARA_RELEASE_DATE ${kelvara_year}-${kelvara_month}-${kelvara_day})

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/kelvara_version.hpp
    CONTENT "// Written by the build from debian/changelog: change the version there.
#pragma once

namespace kelvara {

// The version text the window caption shows.
inline constexpr const char* version_text = \"@KELVARA_VERSION_TEXT@\";

}  // namespace kelvara
" @ONLY)
if(NOT TARGET kelvara_version)
    add_library(kelvara_version INTERFACE)
    target_include_directories(kelvara_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
endif()
