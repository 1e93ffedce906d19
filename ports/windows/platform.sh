# shellcheck shell=bash
# The Windows build's choices for ports/build-libraries.sh: its toolchain, the compiler whose
# version keys the library cache, and the SDL2 parts it leaves out.
# shellcheck disable=SC2034 # read by the script that sources this file
port_toolchain="$(dirname "${BASH_SOURCE[0]}")/toolchain.cmake"
port_compiler=x86_64-w64-mingw32-gcc-posix
# Parts of SDL the game never calls: power, locale and URL opening, OpenGL ES and Vulkan (the
# renderer uses Direct3D, or OpenGL where Direct3D fails).
port_sdl2_options=(
    -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
    -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF
)
