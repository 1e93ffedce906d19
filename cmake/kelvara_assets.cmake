# Every file the game reads, each named once, as a path relative to the game's working
# directory. The build declares exactly these as the generator's outputs, the reproducibility
# test checks that the generator makes exactly these, and the game, the generator and the
# tests take their paths from the header written below, so no path is spelt twice.
include_guard(GLOBAL)

# Sets KELVARA_ASSET_<name> and adds a C++ constant `kelvara::asset::<name>`.
macro(kelvara_asset name path)
    set(KELVARA_ASSET_${name} ${path})
    list(APPEND KELVARA_ASSET_FILES ${path})
    string(APPEND kelvara_asset_declarations
        "inline constexpr const char* ${name} = \"${path}\";\n")
endmacro()

# Numbered files FIRST to LAST, with '#' in PATTERN standing for the number. Sets the list
# KELVARA_ASSET_<name> and adds a C++ array `kelvara::asset::<name>` in the same order.
macro(kelvara_asset_series name first last pattern)
    set(KELVARA_ASSET_${name} "")
    set(kelvara_series_items "")
    foreach(number RANGE ${first} ${last})
        string(REPLACE "#" ${number} path ${pattern})
        list(APPEND KELVARA_ASSET_${name} ${path})
        list(APPEND KELVARA_ASSET_FILES ${path})
        string(APPEND kelvara_series_items "    \"${path}\",\n")
    endforeach()
    list(LENGTH KELVARA_ASSET_${name} kelvara_series_length)
    string(APPEND kelvara_asset_declarations
        "inline constexpr std::array<const char*, ${kelvara_series_length}> ${name}{\n"
        "${kelvara_series_items}};\n")
endmacro()

set(KELVARA_ASSET_FILES "")
set(kelvara_asset_declarations "")

kelvara_asset(icon images/icon.png)
kelvara_asset(title images/title.png)
# The frames the main menu cycles through, in order.
kelvara_asset_series(menu_background_frames 1 14 "images/menu_bg/frame_#.png")
# The frame after the last, which is the first again; the game never loads it.
kelvara_asset(menu_background_loop_frame images/menu_bg/frame_15.png)
kelvara_asset(pixel_font font/Pixeltype.ttf)
# The seven playlist songs; the eighth playlist entry is the menu song.
kelvara_asset_series(songs 0 6 "sounds/music#.wav")
kelvara_asset(menu_music sounds/menu.wav)
kelvara_asset(snow_pickup_sound sounds/snow.wav)
kelvara_asset(powerup_active_sound sounds/powerup_active.wav)

# The desktop's icons, which the game itself never reads: the generator draws the icon at
# every size menus and software centres ask for, into the icon theme's own folder layout, and
# the install copies them as they are. KELVARA_GENERATED_FILES is every file the generator
# makes: the game's files above and these.
set(KELVARA_DESKTOP_ICON_SIZES 16 24 32 48 64 128 256)
set(KELVARA_DESKTOP_ICON_FILES "")
set(kelvara_icon_items "")
foreach(size IN LISTS KELVARA_DESKTOP_ICON_SIZES)
    list(APPEND KELVARA_DESKTOP_ICON_FILES icons/hicolor/${size}x${size}/apps/kelvara.png)
    string(APPEND kelvara_icon_items "    {${size}, \"icons/hicolor/${size}x${size}/apps/kelvara.png\"},\n")
endforeach()
list(LENGTH KELVARA_DESKTOP_ICON_SIZES kelvara_icon_count)
string(APPEND kelvara_asset_declarations
    "struct DesktopIcon {\n    int size;\n    const char* path;\n};\n"
    "inline constexpr std::array<DesktopIcon, ${kelvara_icon_count}> desktop_icons{{\n"
    "${kelvara_icon_items}}};\n")
set(KELVARA_GENERATED_FILES ${KELVARA_ASSET_FILES} ${KELVARA_DESKTOP_ICON_FILES})

# The header, rewritten only when the list changes so nothing rebuilds needlessly.
set(KELVARA_ASSET_INCLUDE_DIR ${CMAKE_BINARY_DIR}/generated)
file(CONFIGURE OUTPUT ${KELVARA_ASSET_INCLUDE_DIR}/asset_paths.hpp
    CONTENT "// Written by the build from cmake/kelvara_assets.cmake: change the list there.
#pragma once

#include <array>

namespace kelvara::asset {

${kelvara_asset_declarations}
}  // namespace kelvara::asset
" @ONLY)
if(NOT TARGET kelvara_asset_paths)
    add_library(kelvara_asset_paths INTERFACE)
    target_include_directories(kelvara_asset_paths INTERFACE ${KELVARA_ASSET_INCLUDE_DIR})
endif()
