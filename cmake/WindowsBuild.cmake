# SPDX-License-Identifier: Apache-2.0
# What a Windows build is: the Qt-free core and ravelin-cli.exe, nothing
# else. No window program (no Qt for Windows here), no OpenSSL (SHA-256 comes
# from CNG), no GoogleTest (the Windows program is tested under Wine by
# tests/windows/WineTest.sh), no .deb.
set(RAVELIN_GUI OFF CACHE BOOL "Build the Qt desktop program" FORCE)
set(RAVELIN_TESTS OFF CACHE BOOL "Build the tests and the fixture tool" FORCE)
set(RAVELIN_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)

# CLI11 and nlohmann/json are header-only: Debian's packages serve the cross
# build too. Their CMake files would put /usr/include before MinGW's own
# headers, so only their folders are taken, through a staging folder of links.
set(ravelin_host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${ravelin_host_headers} ${CMAKE_BINARY_DIR}/host-packages)
foreach(pair "CLI11;CLI;CLI/CLI.hpp" "nlohmann_json;nlohmann;nlohmann/json.hpp")
  list(GET pair 0 package)
  list(GET pair 1 folder)
  list(GET pair 2 header)
  if(NOT EXISTS /usr/include/${header})
    message(FATAL_ERROR "/usr/include/${header} is missing: install libcli11-dev and nlohmann-json3-dev")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${ravelin_host_headers}/${folder} SYMBOLIC)
  file(WRITE ${CMAKE_BINARY_DIR}/host-packages/${package}Config.cmake
       "if(NOT TARGET ${package}::${package})\n"
       "  add_library(${package}::${package} INTERFACE IMPORTED)\n"
       "  set_target_properties(${package}::${package} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${ravelin_host_headers})\n"
       "endif()\n")
  file(WRITE ${CMAKE_BINARY_DIR}/host-packages/${package}ConfigVersion.cmake
       "set(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
  set(${package}_DIR ${CMAKE_BINARY_DIR}/host-packages CACHE PATH "" FORCE)
endforeach()

# The date library's POSIX zones (header-only) give legal time for gas days.
if(NOT EXISTS /usr/include/date/ptz.h)
  message(FATAL_ERROR "/usr/include/date/ptz.h is missing: install libhowardhinnant-date-dev")
endif()
file(CREATE_LINK /usr/include/date ${ravelin_host_headers}/date SYMBOLIC)

# MinGW's time.h offers the POSIX gmtime_r and localtime_r (over gmtime_s and
# localtime_s) when asked for them.
add_compile_definitions(_POSIX_THREAD_SAFE_FUNCTIONS=200112L)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})  # build-windows/ravelin-cli.exe
