#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds ravelin-cli.exe for Windows x64 with MinGW-w64 into build-windows/
# and packs build-windows/ravelin-cli-<version>-windows-x64.zip: the .exe,
# LICENSE, README.txt (German, CR LF), the manual as text (CR LF) and the
# examples. The zip is reproducible: its members sorted, their times set to
# the last commit's (SOURCE_DATE_EPOCH), no extra fields.
# Installs the Debian packages it needs when any is missing (scripts/deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
RAVELIN_DEPS=windows . scripts/deps.sh

version=$(sed -n 's/^project(Ravelin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "build-windows.sh: no version in CMakeLists.txt" >&2; exit 1; }
out=build-windows
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

echo "==> ravelin-cli.exe (MinGW-w64) in $out/"
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  "${launcher[@]}" >/dev/null
cmake --build "$out" -j"$(nproc)" --target ravelin-cli
[ -f "$out/ravelin-cli.exe" ] || { echo "build-windows.sh: $out/ravelin-cli.exe was not built" >&2; exit 1; }

echo "==> ravelin-cli-$version-windows-x64.zip"
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 0)}
stage="$out/zip"
rm -rf "$stage"
mkdir -p "$stage/beispiele"
cp "$out/ravelin-cli.exe" LICENSE "$stage/"
cp examples/*.DSfG examples/keys.csv "$stage/beispiele/"
# Windows line ends for the texts a Windows user opens in an editor.
crlf() { sed 's/\r$//; s/$/\r/'; }
sed "s/@VERSION@/$version/" packaging/windows/README.txt | crlf >"$stage/README.txt"
# The manual as plain text: the man page set without bold, underline or colour.
sed -e "s/@PROJECT_VERSION_MAJOR@/${version%%.*}/g" -e "s/@PROJECT_VERSION_MINOR@/$(echo "$version" | cut -d. -f2)/g" \
  docs/man/ravelin-cli.1 | LC_ALL=C.UTF-8 MANWIDTH=80 groff -Kutf8 -man -Tutf8 -P-cbou 2>/dev/null | crlf >"$stage/ravelin-cli.txt"
[ -s "$stage/ravelin-cli.txt" ] || { echo "build-windows.sh: the manual could not be set as text" >&2; exit 1; }
chmod 644 "$stage"/* "$stage"/beispiele/*
chmod 755 "$stage/ravelin-cli.exe"
find "$stage" -exec touch -h -d "@$epoch" {} +
zipfile="$PWD/$out/ravelin-cli-$version-windows-x64.zip"
rm -f "$zipfile"
(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | TZ=UTC zip -q -X -D -9 "$zipfile" -@)
echo "==> $(basename "$zipfile"): $(sha256sum "$zipfile" | cut -d' ' -f1)"
