# The 32-bit Windows programs we ship.
set(MingwArch i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
