# What both MinGW-w64 toolchain files share: cross-compiling for Windows on
# Linux with the posix thread model (the win32 one has no std::mutex, which
# GoogleTest needs). MingwArch names the target: i686 or x86_64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${MingwArch})

set(CMAKE_C_COMPILER ${MingwArch}-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER ${MingwArch}-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER ${MingwArch}-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MingwArch}-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests run under Wine; tools/test prepares the prefix and the display.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/lib/wine-run)
