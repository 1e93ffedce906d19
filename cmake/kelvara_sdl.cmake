# SDL2 and the three SDL libraries the game uses, as KELVARA_SDL_LIBRARIES (SDL2 alone as
# KELVARA_SDL2_LIBRARY): the system's shared ones through pkg-config on Linux; on
# Windows the static ones that ports/build-libraries.sh built from Debian's sources, through
# the CMake files they install (their static builds install no pkg-config file), found under
# the folder its preset names; in the browser the same, by their files' paths
# (kelvara_web.cmake).
include_guard(GLOBAL)

find_package(PkgConfig REQUIRED)
if(KELVARA_PLATFORM STREQUAL "linux")
    pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
    pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
    pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
    pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
    set(KELVARA_SDL_LIBRARIES PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF
        PkgConfig::SDL2_MIXER)
    set(KELVARA_SDL2_LIBRARY PkgConfig::SDL2)
    return()
endif()

if(KELVARA_PLATFORM STREQUAL "web")
    # The same target names as the desktop's, each linked by its file's path.
    include(${CMAKE_CURRENT_LIST_DIR}/kelvara_web.cmake)
    set(KELVARA_SDL_LIBRARIES PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF
        PkgConfig::SDL2_MIXER)
    set(KELVARA_SDL2_LIBRARY PkgConfig::SDL2)
    return()
endif()

find_package(SDL2 CONFIG REQUIRED)
# SDL2_image 2.6's CMake file asks for libpng whenever PNG is on, even when its own stb_image
# reads PNG, as in this build, whose library links no libpng: an empty stand-in answers it.
if(NOT TARGET PNG::PNG)
    add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
add_library(kelvara_sdl INTERFACE)
target_link_libraries(kelvara_sdl INTERFACE SDL2_image::SDL2_image-static
    SDL2_mixer::SDL2_mixer-static SDL2_ttf::SDL2_ttf-static SDL2::SDL2-static)
# Without SDL2main: each program's own main() is its entry, as on Linux, and SDL.h leaves the
# name alone.
target_compile_definitions(kelvara_sdl INTERFACE SDL_MAIN_HANDLED)
set(KELVARA_SDL_LIBRARIES kelvara_sdl)
add_library(kelvara_sdl2 INTERFACE)
target_link_libraries(kelvara_sdl2 INTERFACE SDL2::SDL2-static)
target_compile_definitions(kelvara_sdl2 INTERFACE SDL_MAIN_HANDLED)
set(KELVARA_SDL2_LIBRARY kelvara_sdl2)
