# The game's version is project()'s, in the top CMakeLists.txt: the upstream tree's own, so a
# tarball of it without debian/ builds and knows its version. debian/changelog's newest entry
# carries the same upstream part (1.3.1 of 1.3.1-1, or of a repacked 1.3.1+ds-1), which
# debian/rules holds it to before a package build starts. The text the game shows in its
# caption is derived from it here. The game, the launcher, the Debian packages, the man page and
# the software-centre metadata all take their version from these variables. Included right
# after project() and KELVARA_RELEASE_DATE.
include_guard(GLOBAL)

set(KELVARA_VERSION ${PROJECT_VERSION})
# Still in alpha: the caption reads "Kelvara - vAlpha 1.3.1a" for version 1.3.1.
set(KELVARA_VERSION_TEXT "Alpha ${KELVARA_VERSION}a")

# The release date is upstream's own record, set beside project(): no build reads the clock,
# SOURCE_DATE_EPOCH or debian/ for it, so every build of a release shows the same day.
if(NOT KELVARA_RELEASE_DATE MATCHES "^[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]$")
    message(FATAL_ERROR "KELVARA_RELEASE_DATE beside project() is '${KELVARA_RELEASE_DATE}', "
                        "not a date YYYY-MM-DD")
endif()

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/kelvara_version.hpp
    CONTENT "// Written by the build from project()'s version in CMakeLists.txt: change it there.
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
