# SPDX-License-Identifier: Apache-2.0
# Run by cpack once the packages are made (CPACK_POST_BUILD_SCRIPTS): writes
# SHA256SUMS beside them with scripts/sha256sums.sh.
set(ravelin_dirs "")
foreach(file IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(dir "${file}" DIRECTORY)
  list(APPEND ravelin_dirs "${dir}")
endforeach()
list(REMOVE_DUPLICATES ravelin_dirs)
foreach(dir IN LISTS ravelin_dirs)
  execute_process(COMMAND "${CPACK_RAVELIN_SHA256SUMS}" "${dir}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "SHA256SUMS in ${dir}: scripts/sha256sums.sh failed (${rc})")
  endif()
endforeach()
