# SPDX-License-Identifier: Apache-2.0
# Small helpers every folder's CMakeLists.txt uses, so that targets are made
# the same way everywhere.

# Compiler warnings belong to each target, not to the whole tree.
function(ravelin_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# A library of this project: the sources named explicitly (a missing one stops
# the configure), the project root as its public include path, warnings on,
# and the alias Ravelin::<alias>.
function(ravelin_library target alias)
  foreach(src ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${src})
      message(FATAL_ERROR "${target}: source file ${CMAKE_CURRENT_SOURCE_DIR}/${src} is missing")
    endif()
  endforeach()
  add_library(${target} STATIC ${ARGN})
  add_library(Ravelin::${alias} ALIAS ${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  ravelin_warnings(${target})
endfunction()

# A program or test executable with its sources named explicitly.
function(ravelin_executable target)
  foreach(src ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${src})
      message(FATAL_ERROR "${target}: source file ${CMAKE_CURRENT_SOURCE_DIR}/${src} is missing")
    endif()
  endforeach()
  add_executable(${target} ${ARGN})
  ravelin_warnings(${target})
endfunction()
