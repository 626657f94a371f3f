#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
#
# scripts/sha256sums.sh on a folder shaped like a release: a .deb with two
# programs, a Windows zip, a web zip without programs, a tarball, a file that
# is no package and names with blanks and umlauts. Every line is held to
# sha256sum of the file or of the program unpacked by hand; sha256sum -c
# passes in the folder and in the unpacked trees; a changed package fails it;
# a folder without packages is refused.
#
#   Sha256SumsTest.sh <source folder>
set -u
src="$(cd "$1" && pwd)"
sums="$src/scripts/sha256sums.sh"
failed=0
fail() { echo "FEHLER: $*"; failed=$((failed + 1)); }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LC_ALL=C.UTF-8

out="$scratch/pakete ä"
mkdir -p "$out" "$scratch/deb/DEBIAN" "$scratch/deb/usr/bin" "$scratch/deb/usr/share/doc/x" "$scratch/win/ravelin-1.0"
printf 'Package: x\nVersion: 1.0\nArchitecture: all\nMaintainer: T <t@t.invalid>\nDescription: t\n' \
  >"$scratch/deb/DEBIAN/control"
printf 'ELF ravelin\n' >"$scratch/deb/usr/bin/ravelin"
printf 'ELF ravelin-cli\n' >"$scratch/deb/usr/bin/ravelin-cli"
printf 'doc\n' >"$scratch/deb/usr/share/doc/x/README"
chmod 755 "$scratch/deb/usr/bin/"*
dpkg-deb --root-owner-group --build "$scratch/deb" "$out/ravelin_1.0.0_amd64.deb" >/dev/null || fail "dpkg-deb --build"
printf 'MZ ravelin-cli.exe\n' >"$scratch/win/ravelin-1.0/ravelin-cli.exe"
printf 'liesmich\n' >"$scratch/win/ravelin-1.0/LIESMICH.txt"
python3 - "$scratch/win" "$out/ravelin-1.0-windows.zip" "$out/ravelin-web 1.0.zip" <<'PY'
import os, sys, zipfile
root, win, web = sys.argv[1:]
with zipfile.ZipFile(win, "w") as z:
    for name in ("ravelin-1.0/ravelin-cli.exe", "ravelin-1.0/LIESMICH.txt"):
        z.write(os.path.join(root, name), name)
with zipfile.ZipFile(web, "w") as z:
    z.writestr("index.html", "<html></html>")
PY
tar -czf "$out/quellen-ö.tar.gz" -C "$scratch" win
printf 'kein Paket\n' >"$out/notiz.txt"

"$sums" "$out" >/dev/null || fail "sha256sums.sh endet mit Fehler"
expected=$(cd "$out" && sha256sum "quellen-ö.tar.gz" "ravelin-1.0-windows.zip" "ravelin-web 1.0.zip" "ravelin_1.0.0_amd64.deb"
  (cd "$scratch/win" && sha256sum ravelin-1.0/ravelin-cli.exe)
  (cd "$scratch/deb" && sha256sum usr/bin/ravelin usr/bin/ravelin-cli))
[ "$(cat "$out/SHA256SUMS")" = "$expected" ] ||
  fail "SHA256SUMS: $(diff <(printf '%s\n' "$expected") "$out/SHA256SUMS")"
(cd "$out" && sha256sum --check --ignore-missing --strict --quiet SHA256SUMS) || fail "sha256sum -c im Paketordner"
# The programs as installed and as unpacked from the zip.
(cd "$scratch/deb" && sha256sum --check --ignore-missing --strict --quiet "$out/SHA256SUMS") ||
  fail "sha256sum -c über den ausgepackten Programmen"
(cd "$scratch/win" && sha256sum --check --ignore-missing --strict --quiet "$out/SHA256SUMS") ||
  fail "sha256sum -c über dem ausgepackten Zip"
# A second run writes the same file; a changed package no longer passes.
cp "$out/SHA256SUMS" "$scratch/erste"
"$sums" "$out" >/dev/null && cmp -s "$scratch/erste" "$out/SHA256SUMS" || fail "zweiter Lauf schreibt anderes"
printf 'x' >>"$out/ravelin-web 1.0.zip"
(cd "$out" && sha256sum --check --ignore-missing --quiet SHA256SUMS >/dev/null 2>&1) &&
  fail "ein verändertes Paket besteht sha256sum -c"

mkdir -p "$scratch/leer"
printf 'x\n' >"$scratch/leer/notiz.txt"
message=$("$sums" "$scratch/leer" 2>&1)
status=$?
[ "$status" = 2 ] || fail "Ordner ohne Pakete: Exit-Status $status statt 2"
[ "$message" = "scripts/sha256sums.sh: keine Pakete in $scratch/leer" ] || fail "Ordner ohne Pakete: '$message'"
[ -e "$scratch/leer/SHA256SUMS" ] && fail "Ordner ohne Pakete: SHA256SUMS geschrieben"
message=$("$sums" "$scratch/fehlt" 2>&1)
[ $? = 2 ] && [ "$message" = "Aufruf: scripts/sha256sums.sh <Ordner mit Paketen>" ] || fail "fehlender Ordner: '$message'"

if [ "$failed" -ne 0 ]; then
  echo "SHA256SUMS: $failed Fehler"
  exit 1
fi
echo "SHA256SUMS: Pakete und Programme in Ordnung"
