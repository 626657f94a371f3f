# SPDX-License-Identifier: Apache-2.0
# Installs the Debian packages a build needs when any is missing.
# Sourced by ./run, ./test and scripts/build-windows.sh. ./run sets
# RAVELIN_DEPS=programs and gets only what ravelin and ravelin-cli need to
# build and run; scripts/build-windows.sh sets RAVELIN_DEPS=windows; ./test
# (the default, RAVELIN_DEPS=all) gets the rest too: the Windows build, the tests, benchmarks, fuzzing, window
# tests under X and the package checks. Extra package names may be passed in
# RAVELIN_EXTRA_PACKAGES.

# Compiler and build system, libcrypto (SHA-256 fingerprints), zlib (CRC-32), SQLite (the check journal),
# the command line's parser and JSON, Qt 6 Widgets and Charts (with the
# OpenGL headers Qt's CMake files ask for) and the font the 48-digit fields
# are drawn in, and the date library with the system's zone data for gas days.
ravelin_program_packages="cmake make g++ pkg-config libssl-dev zlib1g-dev libsqlite3-dev libcli11-dev nlohmann-json3-dev \
qt6-base-dev qt6-charts-dev libgl1-mesa-dev fonts-liberation libhowardhinnant-date-dev tzdata"
# ravelin-cli.exe (scripts/build-windows.sh, RAVELIN_DEPS=windows): MinGW-w64
# and its zlib, the header-only parser and JSON, Wine to test the .exe, zip
# for the archive and groff for its manual as text.
ravelin_windows_packages="cmake make g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev libcli11-dev nlohmann-json3-dev libhowardhinnant-date-dev \
wine wine64 zip groff-base"
# clang and its sanitizer runtimes (ASan build, fuzzing), GoogleTest, Google
# Benchmark, an X server with a window manager for window tests, the desktop
# databases and completion the install tests use, groff and man for the man-page
# tests, what builds and checks the Debian package, and python3 and GNU time
# for the scripts that measure, poppler-utils for the tests that read a PDF
# report's text, qpdf for those that check its structure, setpriv (util-linux)
# for the steps a test runs as an unprivileged user when it runs as root, and
# git and unzip for the tests of the source's identity, of reproducible builds
# and of SHA256SUMS.
ravelin_test_packages="clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev \
xvfb xauth openbox x11-utils shared-mime-info desktop-file-utils bash-completion groff-base \
dpkg-dev fakeroot file lintian appstream python3 time poppler-utils qpdf util-linux man-db git unzip"

case "${RAVELIN_DEPS:-all}" in
  programs) ravelin_packages="$ravelin_program_packages" ;;
  windows) ravelin_packages="$ravelin_windows_packages" ;;
  all) ravelin_packages="$ravelin_program_packages $ravelin_test_packages $ravelin_windows_packages" ;;
  *) echo "scripts/deps.sh: RAVELIN_DEPS must be 'programs', 'windows' or 'all', not '${RAVELIN_DEPS}'" >&2; exit 2 ;;
esac
ravelin_packages="$ravelin_packages ${RAVELIN_EXTRA_PACKAGES:-}"
ravelin_missing=""
for p in $ravelin_packages; do
  dpkg -s "$p" >/dev/null 2>&1 || ravelin_missing="$ravelin_missing $p"
done
if [ -n "$ravelin_missing" ]; then
  echo "==> installing Debian packages:$ravelin_missing"
  if [ "$(id -u)" -eq 0 ]; then ravelin_sudo=""; else ravelin_sudo="sudo"; fi
  $ravelin_sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $ravelin_sudo apt-get install -y -qq $ravelin_missing
else
  echo "==> Debian packages present"
fi
