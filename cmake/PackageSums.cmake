# SPDX-License-Identifier: Apache-2.0
# Run by cpack once the packages are made (CPACK_POST_BUILD_SCRIPTS): writes
# SHA256SUMS beside them with scripts/sha256sums.sh. cpack runs this while
# the packages still lie in its staging folder and copies them to their
# place afterwards, so they are copied there first (cpack's own copy then
# writes the same bytes again).
if(CPACK_OUTPUT_FILE_PREFIX)
  set(ravelin_dest "${CPACK_OUTPUT_FILE_PREFIX}")
else()
  set(ravelin_dest "${CPACK_PACKAGE_DIRECTORY}")
endif()
file(MAKE_DIRECTORY "${ravelin_dest}")
foreach(file IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name "${file}" NAME)
  file(COPY_FILE "${file}" "${ravelin_dest}/${name}")
endforeach()
execute_process(COMMAND "${CPACK_RAVELIN_SHA256SUMS}" "${ravelin_dest}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "SHA256SUMS in ${ravelin_dest}: scripts/sha256sums.sh failed (${rc})")
endif()
