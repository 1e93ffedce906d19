# Cross-compiling for 64-bit Windows with Debian's mingw-w64. The -posix compilers: the win32
# thread model of GCC 12 has no std::jthread. Used both for SDL's libraries
# (ports/build-libraries.sh) and for the game (the windows preset).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(kelvara_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${kelvara_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${kelvara_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${kelvara_mingw}-windres)

# Libraries and headers come from mingw's own root and from the prefix SDL's libraries were
# installed into (CMAKE_PREFIX_PATH); programs are this machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${kelvara_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ports/build-libraries.sh names the folder the libraries are installed in, and the windows
# preset names the one they were: searched as a root of its own, as mingw's is.
if(KELVARA_PORT_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH ${KELVARA_PORT_PREFIX})
endif()
