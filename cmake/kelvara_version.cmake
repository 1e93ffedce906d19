# The game's one version. The project version (CMakeLists.txt) is the package's version; the
# text the game shows in its caption is derived from it here. The game, the launcher, the
# Debian package, its changelog and man page and the software-centre metadata all take their
# version from these variables, so a release changes the version and its date here alone.
include_guard(GLOBAL)

set(KELVARA_VERSION ${PROJECT_VERSION})
# Still in alpha: the caption reads "Kelvara - vAlpha 1.3.1a" for version 1.3.1.
set(KELVARA_VERSION_TEXT "Alpha ${PROJECT_VERSION}a")
# The release date of this version, in the forms the changelog, the man page and the
# metadata want. Fixed, not the build's date, so packages build the same bytes every time.
set(KELVARA_RELEASE_DATE 2026-12-16)
set(KELVARA_RELEASE_DATE_RFC2822 "Wed, 16 Dec 2026 00:00:00 +0000")

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/kelvara_version.hpp
    CONTENT "// Written by the build from cmake/kelvara_version.cmake: change the version there.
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
