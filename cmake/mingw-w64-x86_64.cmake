# Cross-compiling the Windows console programs with MinGW-w64 (the POSIX
# threads variant, which std::thread and std::mutex need).
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RQ_MINGW_PREFIX x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${RQ_MINGW_PREFIX}-gcc-posix ${RQ_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${RQ_MINGW_PREFIX}-g++-posix ${RQ_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${RQ_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${RQ_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests run the cross-built programs under Wine.
find_program(RQ_WINE NAMES wine wine64)
if(RQ_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${RQ_WINE})
endif()
