#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
#
# scripts/reproduce.sh --compare on two builds made here: identical programs
# pass; a program with one byte changed, a package with a changed file, a
# file in one package only, another mode and a missing SHA256SUMS are each
# named, and the exit status is 1. (The full run, two real builds, is
# scripts/reproduce.sh itself, which ./test runs.)
#
#   ReproduceCompareTest.sh <source folder>
set -u
src="$(cd "$1" && pwd)"
failed=0
fail() { echo "FEHLER: $*"; failed=$((failed + 1)); }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LC_ALL=C.UTF-8

for side in 1 2; do
  mkdir -p "$scratch/b$side/bin" "$scratch/b$side/packages" "$scratch/deb$side/DEBIAN" "$scratch/deb$side/usr/bin"
  printf 'ELF ravelin-cli\n' >"$scratch/b$side/bin/ravelin-cli"
  printf 'Package: ravelin\nVersion: 1.0.0\nArchitecture: all\nMaintainer: T <t@t.invalid>\nDescription: t\n' \
    >"$scratch/deb$side/DEBIAN/control"
  printf 'ELF ravelin\n' >"$scratch/deb$side/usr/bin/ravelin"
  chmod 755 "$scratch/deb$side/usr/bin/ravelin"
done
cp "$scratch/b1/bin/ravelin-cli" "$scratch/b1/bin/ravelin"
cp "$scratch/b2/bin/ravelin-cli" "$scratch/b2/bin/ravelin"

out=$("$src/scripts/reproduce.sh" --compare "$scratch/b1" "$scratch/b2")
status=$?
[ "$status" = 0 ] || fail "gleiche Builds: Exit-Status $status: $out"
sum=$(sha256sum "$scratch/b1/bin/ravelin" | cut -d' ' -f1)
grep -qx "gleich:      bin/ravelin-cli  $sum" <<<"$out" || fail "gleiche Builds: $out"
grep -qx "gleich:      bin/ravelin  $sum" <<<"$out" || fail "gleiche Builds ohne ravelin: $out"
grep -qx "==> 2 gleich, 0 verschieden (.*)" <<<"$out" || fail "gleiche Builds, Zusammenfassung: $out"

# One byte in one program; the packages: a changed file, a new one, another mode.
printf 'x' >>"$scratch/b2/bin/ravelin"
printf 'ELF ravelin geändert\n' >"$scratch/deb2/usr/bin/ravelin"
mkdir -p "$scratch/deb2/usr/share/neu"
printf 'neu\n' >"$scratch/deb2/usr/share/neu/datei"
chmod 700 "$scratch/deb2/usr/bin"
for side in 1 2; do
  SOURCE_DATE_EPOCH=1797142213 dpkg-deb --root-owner-group --build "$scratch/deb$side" \
    "$scratch/b$side/packages/ravelin_1.0.0_all.deb" >/dev/null || fail "dpkg-deb --build"
done
(cd "$scratch/b1/packages" && sha256sum ravelin_1.0.0_all.deb >SHA256SUMS)

out=$("$src/scripts/reproduce.sh" --compare "$scratch/b1" "$scratch/b2")
status=$?
[ "$status" = 1 ] || fail "verschiedene Builds: Exit-Status $status statt 1"
for line in "gleich:      bin/ravelin-cli  $sum" "VERSCHIEDEN: bin/ravelin" "VERSCHIEDEN: ravelin_1.0.0_all.deb" \
            "  verschieden im Paket: data.tar.xz" "  verschieden: data/usr/bin/ravelin" \
            "  nur in Build 2: data/usr/share" "FEHLT in Build 2: SHA256SUMS"; do
  grep -qxF "$line" <<<"$out" || fail "es fehlt die Zeile '$line' in: $out"
done
grep -q "^  Liste in Build 2: drwx------ root/root .* ./usr/bin/$" <<<"$out" || fail "der Modus der Ordner nicht genannt: $out"
grep -qx "==> 1 gleich, 3 verschieden (.*)" <<<"$out" || fail "verschiedene Builds, Zusammenfassung: $out"

message=$("$src/scripts/reproduce.sh" --compare "$scratch/b1" 2>&1)
[ $? = 2 ] && grep -q "^Aufruf: scripts/reproduce.sh" <<<"$message" || fail "--compare mit einem Ordner: '$message'"

if [ "$failed" -ne 0 ]; then
  echo "reproduce.sh --compare: $failed Fehler"
  exit 1
fi
echo "reproduce.sh --compare: gleiche und verschiedene Builds richtig benannt"
