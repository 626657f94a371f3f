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

# Installs `source` gzipped (gzip -9n: no name and no time stamp inside, as
# Debian wants man pages and changelogs) into `destination`. The .gz is made
# at configure time, so that a build of any target can be installed; editing
# the source runs the configure again. The file goes in as written, so that
# a man page reads the same with `man -l` in the source tree.
function(ravelin_install_gzipped source destination)
  get_filename_component(name ${source} NAME)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  set(gz ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name}.gz)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/gzipped)
  execute_process(COMMAND gzip -9nc ${source} OUTPUT_FILE ${gz} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip ${source} failed: ${rc}")
  endif()
  install(FILES ${gz} DESTINATION ${destination})
endfunction()
