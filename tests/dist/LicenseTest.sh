#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
#
# The licence of the tree: LICENSE holds the Apache License 2.0; every
# source, CMake, script and man-page file names it with an SPDX line in its
# first five lines, in its own comment syntax, with a "#!" line still first
# and a man page's coding line still first; examples and test data are left
# as they are. Then scripts/add-spdx.sh on a scratch tree: what it writes per
# file type, and that a second run changes nothing.
#
#   LicenseTest.sh <source folder>
set -u
src="$1"
failed=0
fail() { echo "FEHLER: $*"; failed=$((failed + 1)); }
tag="SPDX-License-Identifier: Apache-2.0"

# --- LICENSE ---------------------------------------------------------------
if [ ! -f "$src/LICENSE" ]; then
  fail "LICENSE fehlt"
elif [ -f /usr/share/common-licenses/Apache-2.0 ]; then
  cmp -s "$src/LICENSE" /usr/share/common-licenses/Apache-2.0 || fail "LICENSE ist nicht der Text der Apache License 2.0"
else
  grep -q "Apache License" "$src/LICENSE" && grep -q "Version 2.0, January 2004" "$src/LICENSE" ||
    fail "LICENSE ist nicht der Text der Apache License 2.0"
fi

# --- the tree ----------------------------------------------------------------
if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' -t files < <(git -C "$src" ls-files -z)
else
  mapfile -d '' -t files < <(cd "$src" && find . \( -path './build*' -o -path './fuzz/work' -o -path './fuzz/out' \) -prune \
                               -o -type f -printf '%P\0')
fi
[ "${#files[@]}" -gt 100 ] || fail "nur ${#files[@]} Dateien im Baum gefunden"

# The files to look at: examples and test data keep their bytes and are left out.
candidates=()
for rel in "${files[@]}"; do
  case "$rel" in
    tests/vectors/* | fuzz/corpus/* | .ci/* | examples/*.DSfG | examples/*.csv) continue ;;
  esac
  [ -f "$src/$rel" ] && [ -s "$src/$rel" ] && candidates+=("$rel")
done
# One pass over the heads of all files: the line each type wants within the
# first five lines, a "#!" line only first, a man page's coding line only first.
report=$(cd "$src" && awk -v tag="$tag" '
  function want(name) {
    if (name ~ /\.(cpp|h)$/ || name ~ /\.h\.in$/) return "// " tag
    if (name ~ /(^|\/)CMakeLists\.txt$/ || name ~ /\.(cmake|sh|bash)$/) return "# " tag
    if (name ~ /\.[1-9]$/) return ".\\\" " tag
    return ""
  }
  function finish() {
    if (file == "" || w == "") return
    checked++
    if (!found) print "FEHLER: " file ": keine Zeile \x27" w "\x27 unter den ersten fünf"
  }
  FNR == 1 {
    finish()
    file = FILENAME; found = 0
    w = want(file)
    if (w == "" && $0 ~ /^#!/) w = "# " tag
    if (w ~ /^\./ && $0 !~ /^\.\\" -\*- coding/ && $0 != w) print "FEHLER: " file ": erste Zeile \x27" $0 "\x27"
  }
  FNR > 5 { nextfile }
  w != "" {
    if ($0 == w) found = 1
    if (FNR > 1 && $0 ~ /^#!/) print "FEHLER: " file ": die Zeile #! steht nicht mehr zuerst"
    if (FNR > 1 && w ~ /^\./ && $0 ~ /-\*- coding/) print "FEHLER: " file ": die Kodierungszeile steht nicht zuerst"
  }
  END { finish(); print "checked " checked }
' "${candidates[@]}")
checked=$(printf '%s\n' "$report" | sed -n 's/^checked //p')
while IFS= read -r line; do fail "${line#FEHLER: }"; done < <(printf '%s\n' "$report" | grep '^FEHLER: ')
[ "${checked:-0}" -gt 100 ] || fail "nur ${checked:-0} Quelldateien geprüft"

# Examples and test data keep their bytes.
data=()
for rel in "${files[@]}"; do
  case "$rel" in
    examples/*.DSfG | examples/*.csv | tests/vectors/* | fuzz/corpus/*) data+=("$src/$rel") ;;
  esac
done
[ "${#data[@]}" -eq 0 ] || ! grep -l "SPDX-License-Identifier" "${data[@]}" ||
  fail "Beispiele oder Testdaten mit SPDX-Zeile (oben)"

# --- scripts/add-spdx.sh on a scratch tree -------------------------------------
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree="$scratch/tree"
mkdir -p "$tree/scripts" "$tree/src" "$tree/docs" "$tree/examples" "$tree/tests/vectors"
cp "$src/scripts/add-spdx.sh" "$tree/scripts/"
printf '#!/bin/sh\necho hallo\n' >"$tree/src/tool.sh"
chmod 750 "$tree/src/tool.sh"
printf '#!/usr/bin/env bash\nexit 0' >"$tree/run"                  # no last line end
printf '#pragma once\nint x;' >"$tree/src/a.h"                      # no last line end
printf 'int main() {}\r\n' >"$tree/src/b.cpp"                      # CR LF
printf 'project(x)\n' >"$tree/CMakeLists.txt"
printf 'set(A 1)\n' >"$tree/src/more.cmake"
printf '.\\" -*- coding: UTF-8 -*-\n.TH A 1\n' >"$tree/docs/a.1"
printf '.TH B 1\n.SH NAME\n' >"$tree/docs/b.1"
printf "'\\\\\" t\n.TH C 1\n" >"$tree/docs/c.1"
printf '// already\n// SPDX-License-Identifier: MIT\nint y;\n' >"$tree/src/c.cpp"
printf 'STX data\n' >"$tree/examples/A.DSfG"
printf '#!/bin/sh\n' >"$tree/tests/vectors/v.txt"
printf 'notes\n' >"$tree/README.md"
printf '{"a": 1}\n' >"$tree/src/d.json"
ln -s tool.sh "$tree/src/link.sh"

expect() {  # file, expected bytes (printf format)
  local got want
  got=$(od -An -c "$tree/$1")
  want=$(printf "$2" | od -An -c)
  [ "$got" = "$want" ] || fail "add-spdx.sh: $1 ist nach dem Lauf:$(printf '\n%s' "$got")"
}
out=$(cd "$tree" && scripts/add-spdx.sh 2>&1) || fail "add-spdx.sh endet mit Fehler: $out"
sha() { (cd "$tree" && find . -type f ! -path './scripts/*' -exec sha256sum {} + | sort); }
expect src/tool.sh '#!/bin/sh\n# SPDX-License-Identifier: Apache-2.0\necho hallo\n'
expect run '#!/usr/bin/env bash\n# SPDX-License-Identifier: Apache-2.0\nexit 0'
expect src/a.h '// SPDX-License-Identifier: Apache-2.0\n#pragma once\nint x;'
expect src/b.cpp '// SPDX-License-Identifier: Apache-2.0\r\nint main() {}\r\n'
expect CMakeLists.txt '# SPDX-License-Identifier: Apache-2.0\nproject(x)\n'
expect src/more.cmake '# SPDX-License-Identifier: Apache-2.0\nset(A 1)\n'
expect docs/a.1 '.\\" -*- coding: UTF-8 -*-\n.\\" SPDX-License-Identifier: Apache-2.0\n.TH A 1\n'
expect docs/b.1 '.\\" SPDX-License-Identifier: Apache-2.0\n.TH B 1\n.SH NAME\n'
expect docs/c.1 "'\\\\\" t\n.\\\\\" SPDX-License-Identifier: Apache-2.0\n.TH C 1\n"
expect src/c.cpp '// already\n// SPDX-License-Identifier: MIT\nint y;\n'
expect examples/A.DSfG 'STX data\n'
expect tests/vectors/v.txt '#!/bin/sh\n'
expect README.md 'notes\n'
expect src/d.json '{"a": 1}\n'
[ "$(stat -c %a "$tree/src/tool.sh")" = 750 ] || fail "add-spdx.sh ändert die Rechte von tool.sh"
[ -L "$tree/src/link.sh" ] || fail "add-spdx.sh ersetzt einen Link"
before=$(sha)
(cd "$tree" && scripts/add-spdx.sh >/dev/null 2>&1) || fail "zweiter Lauf von add-spdx.sh endet mit Fehler"
[ "$(sha)" = "$before" ] || fail "ein zweiter Lauf von add-spdx.sh ändert Dateien"
(cd "$tree" && scripts/add-spdx.sh --check >/dev/null) || fail "add-spdx.sh --check meldet fehlende Zeilen nach dem Lauf"
printf 'int z;\n' >"$tree/src/new.cpp"
missing=$(cd "$tree" && scripts/add-spdx.sh --check)
[ $? -ne 0 ] && [ "$missing" = "src/new.cpp" ] || fail "add-spdx.sh --check nennt '$missing' statt src/new.cpp"
expect src/new.cpp 'int z;\n'

if [ "$failed" -ne 0 ]; then
  echo "$failed Fehler"
  exit 1
fi
echo "Lizenz: LICENSE und $checked Dateien mit SPDX-Zeile; add-spdx.sh auf dem Probebaum richtig"
