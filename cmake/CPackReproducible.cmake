# SPDX-License-Identifier: Apache-2.0
# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): the packages'
# file times are the build date, SOURCE_DATE_EPOCH, taken from the build when
# the environment gives none, so that two package builds of one source are
# the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND EXISTS "${CPACK_RAVELIN_EPOCH_FILE}")
  file(STRINGS "${CPACK_RAVELIN_EPOCH_FILE}" ravelin_epoch LIMIT_COUNT 1)
  if(ravelin_epoch MATCHES "^[1-9][0-9]*$")
    set(ENV{SOURCE_DATE_EPOCH} "${ravelin_epoch}")
  endif()
endif()
