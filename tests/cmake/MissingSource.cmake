# SPDX-License-Identifier: Apache-2.0
# Configures a small project that names a source file which does not exist
# through the tree's own target helpers, and fails unless that configure
# stops with a message naming the file.
set(work ${WORK_DIR}/missing-source)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/src)
file(WRITE ${work}/src/present.cpp "int Present() { return 1; }\n")
file(WRITE ${work}/src/CMakeLists.txt
     "cmake_minimum_required(VERSION 3.20)\n"
     "project(MissingSource CXX)\n"
     "include(${PROJECT_ROOT}/cmake/RavelinTargets.cmake)\n"
     "ravelin_library(demo demo present.cpp absent.cpp)\n")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${work}/src -B ${work}/build
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "a library with a missing source file was configured")
endif()
if(NOT err MATCHES "absent\\.cpp")
  message(FATAL_ERROR "the configure failed without naming the missing file:\n${err}")
endif()
file(REMOVE_RECURSE ${work})
