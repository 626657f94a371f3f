# SPDX-License-Identifier: Apache-2.0
# Cross build for Windows x64 with Debian's MinGW-w64 (g++-mingw-w64-x86-64,
# the posix thread model, so that std::thread works): one .exe linked
# statically, which needs nothing but Windows 10 or later.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ravelin_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ravelin_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ravelin_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${ravelin_mingw}-windres)

# Libraries and headers for the target come from the MinGW tree only; the
# build's own tools come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${ravelin_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# zlib as a static archive (libz-mingw-w64-dev), so that no zlib1.dll must travel with the .exe.
set(ZLIB_USE_STATIC_LIBS ON)
# No time stamp in the PE header, so that the same sources give the same .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")
