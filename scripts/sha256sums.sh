#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Writes SHA256SUMS into a folder of packages, in the form sha256sum prints
# ("<SHA-256>  <name>"): first each package there (*.deb, *.zip, *.tar.*,
# *.exe, *.msi) in byte order of the names, then the programs inside them,
# named by their path in the package: a .deb's usr/bin/*, a .zip's *.exe.
# So that
#   sha256sum --check --ignore-missing SHA256SUMS
# checks the packages in the download folder, the same in / the installed
# programs, and the SHA-256 that "ravelin-cli --version" prints can be
# looked up. Any earlier SHA256SUMS is replaced; the file is written whole or
# not at all. Exit status 2 when the folder holds no package.
#
#   scripts/sha256sums.sh <folder>
set -euo pipefail
if [ "$#" -ne 1 ] || [ ! -d "$1" ]; then
  echo "Aufruf: scripts/sha256sums.sh <Ordner mit Paketen>" >&2
  exit 2
fi
cd "$1"
export LC_ALL=C
packages=()
while IFS= read -r -d '' f; do packages+=("$f"); done < <(
  find . -maxdepth 1 -type f \( -name '*.deb' -o -name '*.zip' -o -name '*.tar.*' -o -name '*.exe' -o -name '*.msi' \) \
    -printf '%P\0' | sort -z)
if [ "${#packages[@]}" -eq 0 ]; then
  echo "scripts/sha256sums.sh: keine Pakete in $(pwd)" >&2
  exit 2
fi

# "<SHA-256>  <name>" of the bytes on standard input.
line() { printf '%s  %s\n' "$(sha256sum | cut -d' ' -f1)" "$1"; }

{
  sha256sum -- "${packages[@]}"
  for p in "${packages[@]}"; do
    case "$p" in
      *.deb)
        dpkg-deb --fsys-tarfile "$p" | tar -t | { grep -E '^\./usr/bin/[^/]+$' || true; } | sort | while IFS= read -r member; do
          dpkg-deb --fsys-tarfile "$p" | tar -xO "$member" | line "${member#./}"
        done
        ;;
      *.zip)
        unzip -Z1 "$p" | { grep -iE '\.exe$' || true; } | sort | while IFS= read -r member; do
          unzip -p "$p" "$member" | line "$member"
        done
        ;;
    esac
  done
} >SHA256SUMS.tmp
mv SHA256SUMS.tmp SHA256SUMS
echo "SHA256SUMS: ${#packages[@]} Pakete in $(pwd)"
