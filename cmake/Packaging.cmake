# SPDX-License-Identifier: Apache-2.0
# Debian package of Ravelin: `cpack -G DEB` in a build folder packs what
# `cmake --install` puts in place (ravelin, ravelin-cli, their man pages, the
# bash completion, the desktop entry, the AppStream metainfo, the MIME type of
# DSfG telegrams, the icons, the copyright and the changelog). dpkg's triggers
# of shared-mime-info, desktop-file-utils and the icon theme register the MIME
# type, the entry and the icons on installation. The package passes
# `lintian --fail-on error,warning` (./test checks it).
include(GNUInstallDirs)

# The project's address, in the package's maintainer field, the copyright
# file and the changelog: a project address, no person's.
set(RAVELIN_CONTACT "Ravelin-Projekt <ravelin@ravelin.invalid>")

# The copyright file (machine-readable) and the changelog: a package without
# a Debian revision is native, so its changelog is changelog.gz.
set(ravelin_doc ${CMAKE_INSTALL_DATADIR}/doc/ravelin)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${ravelin_doc})
ravelin_install_gzipped(${PROJECT_SOURCE_DIR}/packaging/changelog ${ravelin_doc})

# The newest changelog entry and the AppStream release name this version: a
# new version without them stops the configure.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog ravelin_changelog_head LIMIT_COUNT 1)
if(NOT ravelin_changelog_head MATCHES "^ravelin \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the newest entry is not version ${PROJECT_VERSION}: ${ravelin_changelog_head}")
endif()
file(STRINGS ${PROJECT_SOURCE_DIR}/forms/invalid.ravelin.ravelin.metainfo.xml ravelin_release REGEX "<release " LIMIT_COUNT 1)
if(NOT ravelin_release MATCHES "version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "forms/invalid.ravelin.ravelin.metainfo.xml: the newest release is not ${PROJECT_VERSION}")
endif()

set(CPACK_PACKAGE_NAME "ravelin")
set(CPACK_PACKAGE_VENDOR "Ravelin-Projekt")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Prüft die Signatur signierter DSfG-Telegramme")
# Lines of at most 80 characters, as Debian's package descriptions are shown.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Ravelin prüft signierte DSfG-Telegramme (ECDSA über NIST P-192 mit\n"
       "RIPEMD-160), die Antworten von Gasmessgeräten auf Archivabfragen: ein\n"
       "Desktop-Programm (Qt 6) und ein Kommandozeilenprogramm für viele Dateien\n"
       "auf einmal.")
set(CPACK_PACKAGE_CONTACT "${RAVELIN_CONTACT}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "ravelin")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RAVELIN_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The library dependencies (Qt 6 among them) are read from the programs themselves.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The 48-digit fields are drawn in Liberation Mono where Courier New is missing;
# gas days follow German legal time from the system's zone data.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, tzdata")
# Without them a file manager would not know telegrams; the program runs either way.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, bash-completion")

# Two package builds of one source are the same bytes: file times from the
# build date (cpack writes root as owner and the members in order; the umask
# still reaches the folders' modes, so packages are made under umask 022).
# SHA256SUMS beside the packages.
set(CPACK_RAVELIN_EPOCH_FILE "${PROJECT_BINARY_DIR}/generated/source-date-epoch")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/CPackReproducible.cmake")
set(CPACK_RAVELIN_SHA256SUMS "${PROJECT_SOURCE_DIR}/scripts/sha256sums.sh")
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/PackageSums.cmake")

include(CPack)
