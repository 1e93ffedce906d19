# The game's version is project()'s, in the top CMakeLists.txt: the upstream tree's own, so a
# tarball of it without debian/ builds and knows its version. debian/changelog's newest entry
# carries the same upstream part (1.3.1 of 1.3.1-1), which debian/rules holds it to before a
# package build starts. The text the game shows in its caption is derived from it here. The
# game, the launcher, the Debian packages, the man page and the software-centre metadata all
# take their version from these variables. Included right after project().
include_guard(GLOBAL)

set(KELVARA_VERSION ${PROJECT_VERSION})
# Still in alpha: the caption reads "Kelvara - vAlpha 1.3.1a" for version 1.3.1.
set(KELVARA_VERSION_TEXT "Alpha ${KELVARA_VERSION}a")

# The release date the man page and the metadata show, YYYY-MM-DD in UTC. It is the date of
# debian/changelog's newest entry: a package build names it in SOURCE_DATE_EPOCH
# (dpkg-buildpackage sets it from there), any other build of a tree with debian/ asks
# dpkg-parsechangelog. Fixed, not the build's day, so packages build the same bytes every
# time. A tarball without debian/ has no changelog to ask: it shows SOURCE_DATE_EPOCH's day
# when that is set, else the day it is built.
cmake_path(SET kelvara_changelog NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
set(kelvara_epoch_set_here OFF)
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND EXISTS ${kelvara_changelog})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kelvara_changelog})
    execute_process(COMMAND dpkg-parsechangelog -l ${kelvara_changelog} -S Timestamp
        OUTPUT_VARIABLE kelvara_changelog_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    set(ENV{SOURCE_DATE_EPOCH} ${kelvara_changelog_epoch})
    set(kelvara_epoch_set_here ON)
endif()
# string(TIMESTAMP) takes the time from SOURCE_DATE_EPOCH when it is set, and knows the calendar.
string(TIMESTAMP KELVARA_RELEASE_DATE "%Y-%m-%d" UTC)
if(kelvara_epoch_set_here)
    unset(ENV{SOURCE_DATE_EPOCH})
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
