# A 64-bit Windows build of the same sources (tools/test runs the Windows tests
# on it where 32-bit programs cannot start).
set(MingwArch x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
