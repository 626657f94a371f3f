# SPDX-License-Identifier: Apache-2.0
# Writes the generated version header: the version of project(VERSION), the
# identity of the source the programs are built from and their build date,
# and beside it the build date as seconds since 1970 (for the packages' file
# times). Run with cmake -P at configure time and at every build; a file is
# rewritten only when its text changes, so that a build of an unchanged
# source compiles nothing again and ccache keeps its hits.
#
#   cmake -DSOURCE_DIR=<source> -DTEMPLATE=<Version.h.in> -DOUTPUT=<Version.h>
#         -DEPOCH_FILE=<file> -DVERSION_MAJOR=<n> -DVERSION_MINOR=<n>
#         -DVERSION_PATCH=<n> -P SourceIdentity.cmake
#
# The source identity, the first that applies:
#   1. SOURCE_DIR is the top of a git checkout: "Commit <40 hex digits>",
#      followed by ", geändert" when a tracked file differs from the commit or
#      a file git does not ignore is new;
#   2. an archive made by git archive: "Commit <40 hex digits>" from
#      core/SourceCommit.txt, which git fills in (export-subst);
#   3. any other tree: "Quellbaum-SHA-256 <64 hex digits>", the SHA-256 of
#      the list "<SHA-256>  <path>" (as sha256sum prints it) of its files in
#      byte order of their paths, leaving out hidden files and folders and
#      build folders;
#   4. "unbekannt".
# The build date, the first that applies: the environment's SOURCE_DATE_EPOCH,
# the commit's time (1 or 2), the newest entry of packaging/changelog;
# otherwise "unbekannt" (and 0 in EPOCH_FILE).
cmake_minimum_required(VERSION 3.20)

foreach(var SOURCE_DIR TEMPLATE OUTPUT EPOCH_FILE VERSION_MAJOR VERSION_MINOR VERSION_PATCH)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "SourceIdentity.cmake: ${var} is not given")
  endif()
endforeach()
get_filename_component(source "${SOURCE_DIR}" REALPATH)

# Reads only: no lock on the index, whoever owns the checkout.
find_program(RAVELIN_GIT git)
function(ravelin_git out)
  set(${out} "" PARENT_SCOPE)
  if(NOT RAVELIN_GIT)
    return()
  endif()
  execute_process(COMMAND "${RAVELIN_GIT}" -c safe.directory=* --no-optional-locks -C "${source}" ${ARGN}
                  OUTPUT_VARIABLE text ERROR_QUIET RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(rc EQUAL 0)
    set(${out} "${text}" PARENT_SCOPE)
  else()
    set(${out} "FAILED" PARENT_SCOPE)
  endif()
endfunction()

set(identity "")
set(epoch "")

# 1. A git checkout of this very tree (not a tree unpacked inside another checkout).
ravelin_git(top rev-parse --show-toplevel)
if(top AND NOT top STREQUAL "FAILED")
  get_filename_component(top "${top}" REALPATH)
endif()
if(top STREQUAL source)
  ravelin_git(commit rev-parse --verify HEAD)
  ravelin_git(changes status --porcelain)
  ravelin_git(commitTime log -1 --format=%ct)
  if(commit MATCHES "^[0-9a-f]+$" AND NOT changes STREQUAL "FAILED")
    set(identity "Commit ${commit}")
    if(NOT changes STREQUAL "")
      string(APPEND identity ", geändert")
    endif()
    if(commitTime MATCHES "^[0-9]+$")
      set(epoch ${commitTime})
    endif()
  endif()
endif()

# 2. An archive of a commit: git archive has filled in the line.
if(identity STREQUAL "" AND EXISTS "${source}/core/SourceCommit.txt")
  file(STRINGS "${source}/core/SourceCommit.txt" lines REGEX "^[0-9a-f]+ [0-9]+$")
  if(lines MATCHES "^([0-9a-f]+) ([0-9]+)$")
    set(identity "Commit ${CMAKE_MATCH_1}")
    set(epoch ${CMAKE_MATCH_2})
  endif()
endif()

# 3. Any other tree: what it holds.
if(identity STREQUAL "" AND IS_DIRECTORY "${source}")
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${source}" "${source}/*")
  # Build folders: where a CMakeCache.txt lies, and those named as .gitignore names them.
  file(GLOB_RECURSE caches LIST_DIRECTORIES false RELATIVE "${source}" "${source}/*/CMakeCache.txt")
  set(skip "")
  foreach(cache ${caches})
    get_filename_component(dir "${cache}" DIRECTORY)
    list(APPEND skip "${dir}/")
  endforeach()
  list(FILTER files EXCLUDE REGEX "(^|/)\\.")
  list(FILTER files EXCLUDE REGEX "^(build[^/]*|fuzz/out|fuzz/work)/")
  list(FILTER files EXCLUDE REGEX "(^|/)node_modules/")
  list(SORT files)
  set(manifest "")
  foreach(rel ${files})
    set(inBuild FALSE)
    foreach(dir ${skip})
      string(FIND "${rel}" "${dir}" at)
      if(at EQUAL 0)
        set(inBuild TRUE)
      endif()
    endforeach()
    if(NOT inBuild)
      file(SHA256 "${source}/${rel}" sum)
      string(APPEND manifest "${sum}  ${rel}\n")
    endif()
  endforeach()
  if(NOT manifest STREQUAL "")
    string(SHA256 tree "${manifest}")
    set(identity "Quellbaum-SHA-256 ${tree}")
  endif()
endif()

# 4.
if(identity STREQUAL "")
  set(identity "unbekannt")
endif()

# The date of the newest changelog entry, " -- Name <address>  Sun, 13 Dec 2026 10:00:00 +0000",
# as seconds since 1970 (the civil-date formula of H. Hinnant's "chrono-Compatible
# Low-Level Date Algorithms").
function(ravelin_changelog_epoch out)
  set(${out} "" PARENT_SCOPE)
  if(NOT EXISTS "${source}/packaging/changelog")
    return()
  endif()
  file(STRINGS "${source}/packaging/changelog" trailer REGEX "^ -- .*  " LIMIT_COUNT 1)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  if(NOT trailer MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+])([0-9][0-9])([0-9][0-9])$")
    return()
  endif()
  set(d ${CMAKE_MATCH_1})
  list(FIND months ${CMAKE_MATCH_2} m)
  set(y ${CMAKE_MATCH_3})
  math(EXPR seconds "1${CMAKE_MATCH_4} * 3600 + 1${CMAKE_MATCH_5} * 60 + 1${CMAKE_MATCH_6} - 100 * 3600 - 100 * 60 - 100")
  math(EXPR offset "(1${CMAKE_MATCH_8} - 100) * 3600 + (1${CMAKE_MATCH_9} - 100) * 60")
  if(CMAKE_MATCH_7 STREQUAL "-")
    math(EXPR offset "0 - ${offset}")
  endif()
  if(m LESS 0)
    return()
  endif()
  math(EXPR m "${m} + 1")
  if(m LESS_EQUAL 2)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR era "${y} / 400")
  math(EXPR yoe "${y} - ${era} * 400")
  if(m GREATER 2)
    math(EXPR mp "${m} - 3")
  else()
    math(EXPR mp "${m} + 9")
  endif()
  math(EXPR doy "(153 * ${mp} + 2) / 5 + ${d} - 1")
  math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
  math(EXPR days "${era} * 146097 + ${doe} - 719468")
  math(EXPR result "${days} * 86400 + ${seconds} - ${offset}")
  set(${out} ${result} PARENT_SCOPE)
endfunction()

if(DEFINED ENV{SOURCE_DATE_EPOCH} AND "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
elseif(epoch STREQUAL "")
  ravelin_changelog_epoch(epoch)
endif()

if(epoch STREQUAL "")
  set(built "unbekannt")
  set(epoch 0)
else()
  # string(TIMESTAMP) tells the time SOURCE_DATE_EPOCH names.
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  string(TIMESTAMP built "%d.%m.%Y %H:%M:%S UTC" UTC)
endif()

set(PROJECT_VERSION_MAJOR ${VERSION_MAJOR})
set(PROJECT_VERSION_MINOR ${VERSION_MINOR})
set(PROJECT_VERSION_PATCH ${VERSION_PATCH})
set(RAVELIN_SOURCE_IDENTITY "${identity}")
set(RAVELIN_BUILD_DATE "${built}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
# configure_file leaves a file alone whose text it would not change.
file(CONFIGURE OUTPUT "${EPOCH_FILE}" CONTENT "${epoch}\n" @ONLY)
