#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
#
# scripts/reproducible-zip.py: one folder's content, copied to another path
# with other file times, another umask and files made in another order,
# gives the same zip bytes; members stand in byte order with the time
# SOURCE_DATE_EPOCH names (1980-01-01 without it), 0755 for programs and
# 0644 else; unpacked, the zip holds the folder's bytes.
#
#   ZipTest.sh <source folder>
set -u
src="$(cd "$1" && pwd)"
zip_="$src/scripts/reproducible-zip.py"
failed=0
fail() { echo "FEHLER: $*"; failed=$((failed + 1)); }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LC_ALL=C.UTF-8 TZ=UTC

# The same files, made in two orders, under two umasks, at two times.
make_tree() {  # <folder> <order: 1 or 2>
  mkdir -p "$1/web/assets"
  local files=("ravelin-cli.exe" "web/index.html" "web/assets/Prüfung ä.js" "LIESMICH.txt" "Z-letzte.txt")
  [ "$2" = 2 ] && files=("Z-letzte.txt" "web/assets/Prüfung ä.js" "LIESMICH.txt" "web/index.html" "ravelin-cli.exe")
  for f in "${files[@]}"; do printf 'Inhalt von %s\n' "$f" >"$1/$f"; done
  chmod 755 "$1/ravelin-cli.exe"
}
(umask 022 && make_tree "$scratch/a" 1)
(umask 077 && make_tree "$scratch/zweiter Ort/b" 2)
touch -d '2030-05-06 07:08:09' "$scratch/zweiter Ort/b/LIESMICH.txt"

export SOURCE_DATE_EPOCH=1797142213  # 13.12.2026 06:10:13 UTC
"$zip_" "$scratch/a.zip" "$scratch/a" ravelin-1.0 || fail "reproducible-zip.py endet mit Fehler"
"$zip_" "$scratch/b.zip" "$scratch/zweiter Ort/b" ravelin-1.0/ || fail "reproducible-zip.py endet mit Fehler (b)"
cmp -s "$scratch/a.zip" "$scratch/b.zip" || fail "zwei Zips desselben Inhalts weichen ab"
[ -e "$scratch/a.zip.part" ] && fail "Teildatei bleibt liegen"

# Members, permissions and times as unzip reads them.
listing=$(unzip -Z -T "$scratch/a.zip" | sed -n 's/^\(-[rwx-]*\) .* \([0-9]\{8\}\.[0-9]\{6\}\) \(.*\)$/\1 \2 \3/p')
expected=$(printf '%s\n' \
  "-rw-r--r-- 20261213.061012 ravelin-1.0/LIESMICH.txt" \
  "-rw-r--r-- 20261213.061012 ravelin-1.0/Z-letzte.txt" \
  "-rwxr-xr-x 20261213.061012 ravelin-1.0/ravelin-cli.exe" \
  "-rw-r--r-- 20261213.061012 ravelin-1.0/web/assets/Prüfung ä.js" \
  "-rw-r--r-- 20261213.061012 ravelin-1.0/web/index.html")
# A zip keeps even seconds: 06:10:13 is written as 06:10:12.
[ "$listing" = "$expected" ] || fail "Inhalt des Zips: $(diff <(printf '%s\n' "$expected") <(printf '%s\n' "$listing"))"
mkdir -p "$scratch/aus"
unzip -q "$scratch/a.zip" -d "$scratch/aus" || fail "unzip"
diff -r "$scratch/a" "$scratch/aus/ravelin-1.0" >/dev/null || fail "ausgepackt nicht dieselben Dateien"

# Without SOURCE_DATE_EPOCH: the oldest time a zip holds.
unset SOURCE_DATE_EPOCH
"$zip_" "$scratch/c.zip" "$scratch/a" || fail "reproducible-zip.py ohne SOURCE_DATE_EPOCH"
[ "$(unzip -Z -T "$scratch/c.zip" | grep -c ' 19800101\.000000 ')" = 5 ] || fail "ohne SOURCE_DATE_EPOCH nicht 1980-01-01"
unzip -Z1 "$scratch/c.zip" | grep -q '^LIESMICH.txt$' || fail "ohne Ordner im Zip: Pfade"
message=$(SOURCE_DATE_EPOCH=gestern "$zip_" "$scratch/d.zip" "$scratch/a" 2>&1)
[ $? != 0 ] && [ "$message" = "reproducible-zip.py: SOURCE_DATE_EPOCH ist keine Zahl: gestern" ] ||
  fail "SOURCE_DATE_EPOCH=gestern: '$message'"
[ -e "$scratch/d.zip" ] && fail "SOURCE_DATE_EPOCH=gestern: Zip geschrieben"

if [ "$failed" -ne 0 ]; then
  echo "Zip: $failed Fehler"
  exit 1
fi
echo "Zip: reproduzierbar"
