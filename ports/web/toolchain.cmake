# Building for the browser with Debian's emscripten: its own toolchain file, and the prefix SDL's
# libraries were installed into (ports/build-libraries.sh names it while it builds them) searched
# as a root of its own, since emscripten looks for libraries in its own root alone.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(KELVARA_PORT_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH ${KELVARA_PORT_PREFIX})
endif()
