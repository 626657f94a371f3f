# SPDX-License-Identifier: Apache-2.0
# Debian package of Ravelin: `cpack -G DEB` in a build folder packs what
# `cmake --install` puts in place (ravelin, ravelin-cli, their man pages, the
# bash completion, the desktop entry, the MIME type of DSfG telegrams and the
# icons). dpkg's triggers of shared-mime-info, desktop-file-utils and the
# icon theme register the MIME type, the entry and the icons on installation.
set(CPACK_PACKAGE_NAME "ravelin")
set(CPACK_PACKAGE_VENDOR "Ravelin-Projekt")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Prüft die Signatur signierter DSfG-Telegramme")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Ravelin prüft signierte DSfG-Telegramme (ECDSA über NIST P-192 mit RIPEMD-160): "
       "ein Desktop-Programm (Qt 6) und ein Kommandozeilenprogramm für viele Dateien auf einmal.")
set(CPACK_PACKAGE_CONTACT "Ravelin-Projekt <ravelin@localhost>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "ravelin")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Ravelin-Projekt <ravelin@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The library dependencies (Qt 6 among them) are read from the programs themselves.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The 48-digit fields are drawn in Liberation Mono where Courier New is missing.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# Without them a file manager would not know telegrams; the program runs either way.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, bash-completion")

include(CPack)
