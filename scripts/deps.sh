# SPDX-License-Identifier: Apache-2.0
# Installs the Debian packages a build needs when any is missing.
# Sourced by ./run and ./test. ./run sets RAVELIN_DEPS=programs and gets only
# what ravelin and ravelin-cli need to build and run; ./test (the default,
# RAVELIN_DEPS=all) gets the rest too: the tests, benchmarks, fuzzing, window
# tests under X and the package checks. Extra package names may be passed in
# RAVELIN_EXTRA_PACKAGES.

# Compiler and build system, libcrypto (SHA-256 fingerprints), SQLite (the
# check journal), the command
# line's parser and JSON, Qt 6 Widgets and Charts (with the OpenGL headers
# Qt's CMake files ask for) and the font the 48-digit fields are drawn in.
ravelin_program_packages="cmake make g++ pkg-config libssl-dev libsqlite3-dev libcli11-dev nlohmann-json3-dev \
qt6-base-dev qt6-charts-dev libgl1-mesa-dev fonts-liberation"
# clang and its sanitizer runtimes (ASan build, fuzzing), GoogleTest, Google
# Benchmark, an X server with a window manager for window tests, the desktop
# databases and completion the install tests use, groff for the man-page
# tests, what builds and checks the Debian package, and python3 and GNU time
# for the scripts that measure, poppler-utils for the tests that read a PDF
# report's text, and qpdf for those that check its structure.
ravelin_test_packages="clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev \
xvfb xauth openbox x11-utils shared-mime-info desktop-file-utils bash-completion groff-base \
dpkg-dev fakeroot file lintian appstream python3 time poppler-utils qpdf"

case "${RAVELIN_DEPS:-all}" in
  programs) ravelin_packages="$ravelin_program_packages" ;;
  all) ravelin_packages="$ravelin_program_packages $ravelin_test_packages" ;;
  *) echo "scripts/deps.sh: RAVELIN_DEPS must be 'programs' or 'all', not '${RAVELIN_DEPS}'" >&2; exit 2 ;;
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
