#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
#
# The programs name themselves: ravelin-cli --version (and ravelin's, when
# built) and the head of a record give the source the build was made from
# and its build date as git tells them, and the SHA-256 that sha256sum prints
# for the very file that runs (a copy, and a copy with one byte more,
# included). Then
# cmake/SourceIdentity.cmake on scratch trees: a clean and a changed git
# checkout, an archive made by git archive, a tree outside git (its hash
# computed here with sha256sum), a tree unpacked inside another checkout,
# a given SOURCE_DATE_EPOCH, the changelog's date, nothing at all; and a
# header that is not rewritten when nothing changed.
#
#   IdentityTest.sh <ravelin-cli> <source folder> [<ravelin>]
set -u
cli="$(readlink -f "$1")"
src="$(cd "$2" && pwd)"
gui="${3:+$(readlink -f "$3")}"
failed=0
fail() { echo "FEHLER: $*"; failed=$((failed + 1)); }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LC_ALL=C.UTF-8 TZ=UTC

# The line "<label>: <text>" of a --version output.
field() { printf '%s\n' "$1" | sed -n "s/^$2: //p"; }
utc() { date -u -d "@$1" '+%d.%m.%Y %H:%M:%S UTC'; }
git_() { git -c safe.directory='*' -C "$@"; }

# --- --version -------------------------------------------------------------------
# version_of <program> <name>: checks its --version and leaves it in $out.
version_of() {
  local program="$1" name="$2"
  echo "--> $name --version"
  out=$("$program" --version) || fail "$name --version endet mit Fehler"
  echo "$out"
  [ "$(printf '%s\n' "$out" | wc -l)" = 5 ] || fail "$name --version gibt nicht fünf Zeilen"
  [[ "$(printf '%s\n' "$out" | head -n 1)" =~ ^$name\ [0-9]+\.[0-9]+$ ]] || fail "$name: erste Zeile: $out"
  local self want
  self=$(readlink -f "$program")
  [ "$(field "$out" Programmdatei)" = "$self" ] || fail "$name: Programmdatei '$(field "$out" Programmdatei)' statt '$self'"
  want=$(sha256sum "$self" | cut -d' ' -f1)
  [ "$(field "$out" SHA-256)" = "$want" ] || fail "$name: SHA-256 '$(field "$out" SHA-256)' statt sha256sum '$want'"

  # The source as git tells it, when the source folder is a checkout.
  if [ "$(git_ "$src" rev-parse --show-toplevel 2>/dev/null)" = "$src" ]; then
    local source_want built_want
    source_want="Commit $(git_ "$src" rev-parse HEAD)"
    [ -n "$(git_ "$src" status --porcelain)" ] && source_want="$source_want, geändert"
    [ "$(field "$out" Quellstand)" = "$source_want" ] ||
      fail "$name: Quellstand '$(field "$out" Quellstand)' statt '$source_want' (nach einer Änderung neu bauen)"
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
      built_want=$(utc "$(git_ "$src" log -1 --format=%ct)")
      [ "$(field "$out" Erstellt)" = "$built_want" ] || fail "$name: Erstellt '$(field "$out" Erstellt)' statt '$built_want'"
    fi
  else
    [[ "$(field "$out" Quellstand)" =~ ^(Quellbaum-SHA-256\ [0-9a-f]{64}|Commit\ [0-9a-f]{40}|unbekannt)$ ]] ||
      fail "$name: Quellstand '$(field "$out" Quellstand)'"
  fi
}
if [ -n "$gui" ]; then
  version_of "$gui" ravelin
  gui_source=$(field "$out" Quellstand)
fi
version_of "$cli" ravelin-cli
want=$(field "$out" SHA-256)
[ -z "$gui" ] || [ "$gui_source" = "$(field "$out" Quellstand)" ] || fail "ravelin und ravelin-cli nennen andere Quellen"

# A copy names itself, and a copy with one byte more has another SHA-256.
cp "$cli" "$scratch/kopie-ä"
printf 'x' >>"$scratch/kopie-ä"
copy_out=$("$scratch/kopie-ä" --version) || fail "die verlängerte Kopie läuft nicht"
[ "$(field "$copy_out" Programmdatei)" = "$scratch/kopie-ä" ] || fail "Kopie: Programmdatei $(field "$copy_out" Programmdatei)"
copy_want=$(sha256sum "$scratch/kopie-ä" | cut -d' ' -f1)
[ "$(field "$copy_out" SHA-256)" = "$copy_want" ] || fail "Kopie: SHA-256 nicht die von sha256sum"
[ "$copy_want" != "$want" ] || fail "Kopie mit einem Byte mehr hat dieselbe SHA-256"
[ "$(field "$copy_out" Quellstand)" = "$(field "$out" Quellstand)" ] || fail "Kopie: anderer Quellstand"

# --- the head of a record ------------------------------------------------------
echo "--> Prüfprotokoll"
(cd "$src/examples" && "$cli" check -k keys.csv B.DSfG --report "$scratch/protokoll.html") >/dev/null 2>&1
[ -s "$scratch/protokoll.html" ] || fail "kein Prüfprotokoll geschrieben"
grep -qF "Quellstand: $(field "$out" Quellstand)<br />Erstellt: $(field "$out" Erstellt)<br />" "$scratch/protokoll.html" ||
  fail "der Kopf des Prüfprotokolls nennt nicht den Quellstand: $(grep -o 'Quellstand[^<]*' "$scratch/protokoll.html")"
grep -qF "SHA-256: $want" "$scratch/protokoll.html" || fail "der Kopf des Prüfprotokolls nennt nicht die SHA-256"

# --- cmake/SourceIdentity.cmake ------------------------------------------------
echo "--> cmake/SourceIdentity.cmake"
n=0
# identity <tree> [folder]: writes the header for <tree> into a new folder (or
# the one given) and prints "<source identity>|<build date>|<epoch>".
identity() {
  n=$((n + 1))
  local out="${2:-$scratch/h$n}"
  cmake -DSOURCE_DIR="$1" -DTEMPLATE="$src/core/Version.h.in" -DOUTPUT="$out/Version.h" \
    -DEPOCH_FILE="$out/epoch" -DVERSION_MAJOR=1 -DVERSION_MINOR=0 -DVERSION_PATCH=0 \
    -P "$src/cmake/SourceIdentity.cmake" >/dev/null || { echo "FAILED"; return; }
  printf '%s|%s|%s\n' "$(sed -n 's/.*kSourceIdentity = "\(.*\)";/\1/p' "$out/Version.h")" \
    "$(sed -n 's/.*kBuildDate = "\(.*\)";/\1/p' "$out/Version.h")" "$(cat "$out/epoch")"
}
expect() {  # <case> <got> <wanted>
  [ "$2" = "$3" ] || fail "$1: '$2' statt '$3'"
}
unset SOURCE_DATE_EPOCH

# A small tree shaped like ours: sources, the archive's commit file, a changelog.
tree="$scratch/baum"
mkdir -p "$tree/core" "$tree/packaging" "$tree/Ördner"
cp "$src/core/SourceCommit.txt" "$tree/core/"
cp "$src/.gitattributes" "$tree/"
printf 'int main() { return 0; }\n' >"$tree/core/main.cpp"
printf 'Prüfung\n' >"$tree/Ördner/lies mich.txt"
printf 'ravelin (1.0.0) unstable; urgency=medium\n\n  * Erste Ausgabe.\n\n -- Ravelin-Projekt <r@r.invalid>  Tue, 01 Feb 2022 13:14:15 +0100\n' \
  >"$tree/packaging/changelog"
printf '/build*/\n' >"$tree/.gitignore"

# Outside git: the hash of "<sha256>  <path>" lines, paths in byte order,
# hidden files and build folders left out; the date from the changelog.
tree_hash() { (cd "$1" && find . -path './build*' -prune -o -path '*/.*' -prune -o -type f -printf '%P\n' |
  LC_ALL=C sort | while IFS= read -r f; do sha256sum "$f"; done | sha256sum | cut -d' ' -f1); }
mkdir -p "$tree/build-x" && printf 'cache\n' >"$tree/build-x/CMakeCache.txt" && printf 'o\n' >"$tree/build-x/a.o"
want_tree="Quellbaum-SHA-256 $(tree_hash "$tree")"
changelog_epoch=$(date -u -d 'Tue, 01 Feb 2022 13:14:15 +0100' +%s)
expect "Baum ohne git" "$(identity "$tree")" "$want_tree|$(utc "$changelog_epoch")|$changelog_epoch"
cp -a "$tree" "$scratch/anderswo"
rm -rf "$scratch/anderswo/build-x"
mkdir -p "$scratch/anderswo/.versteckt" && printf 'y\n' >"$scratch/anderswo/.versteckt/z"
expect "derselbe Baum anderswo, ohne Build-Ordner, mit versteckter Datei" "$(identity "$scratch/anderswo")" \
  "$want_tree|$(utc "$changelog_epoch")|$changelog_epoch"
printf 'int main() { return 1; }\n' >"$scratch/anderswo/core/main.cpp"
changed=$(identity "$scratch/anderswo")
[ "${changed%%|*}" != "$want_tree" ] || fail "ein geändertes Byte ändert den Quellbaum-Hash nicht"
expect "geänderter Baum, Hash wie sha256sum" "${changed%%|*}" "Quellbaum-SHA-256 $(tree_hash "$scratch/anderswo")"
expect "SOURCE_DATE_EPOCH gegeben" "$(SOURCE_DATE_EPOCH=1200398400 identity "$tree")" \
  "$want_tree|15.01.2008 12:00:00 UTC|1200398400"
mkdir -p "$scratch/leer"
expect "leerer Ordner" "$(identity "$scratch/leer")" "unbekannt|unbekannt|0"

# A git checkout: the commit and its time; changed when a tracked file
# differs or a file not ignored is new, not for an ignored one.
rm -rf "$tree/build-x"
git_ "$tree" init -q
git_ "$tree" add -A
GIT_COMMITTER_DATE="@1300000000 +0000" GIT_AUTHOR_DATE="@1300000000 +0000" \
  git_ "$tree" -c user.name=Test -c user.email=test@test.invalid commit -q -m eins
commit=$(git_ "$tree" rev-parse HEAD)
expect "git, sauber" "$(identity "$tree")" "Commit $commit|$(utc 1300000000)|1300000000"
mkdir -p "$tree/build-y" && printf 'x\n' >"$tree/build-y/ignoriert"
expect "git, nur ignorierte Datei neu" "$(identity "$tree")" "Commit $commit|$(utc 1300000000)|1300000000"
printf 'neu\n' >"$tree/neu.cpp"
expect "git, neue Datei" "$(identity "$tree")" "Commit $commit, geändert|$(utc 1300000000)|1300000000"
rm "$tree/neu.cpp"
printf '// geändert\n' >>"$tree/core/main.cpp"
expect "git, geänderte Datei" "$(identity "$tree")" "Commit $commit, geändert|$(utc 1300000000)|1300000000"
expect "git, SOURCE_DATE_EPOCH gegeben" "$(SOURCE_DATE_EPOCH=1200398400 identity "$tree")" \
  "Commit $commit, geändert|15.01.2008 12:00:00 UTC|1200398400"
git_ "$tree" checkout -q -- core/main.cpp

# Header and date file stay untouched when nothing changed: no new compile.
identity "$tree" "$scratch/gleich" >/dev/null
touch -d '2001-01-01' "$scratch/gleich/Version.h" "$scratch/gleich/epoch"
identity "$tree" "$scratch/gleich" >/dev/null
[ "$(stat -c %Y "$scratch/gleich/Version.h" "$scratch/gleich/epoch" | sort -u)" = "$(date -d 2001-01-01 +%s)" ] ||
  fail "unveränderter Kopf oder Datum neu geschrieben"

# An archive of the commit: git archive fills in core/SourceCommit.txt.
mkdir -p "$scratch/archiv"
git_ "$tree" archive --format=tar HEAD | tar -x -C "$scratch/archiv"
expect "git archive" "$(identity "$scratch/archiv")" "Commit $commit|$(utc 1300000000)|1300000000"

# A tree unpacked inside another checkout is not that checkout's commit.
mkdir -p "$tree/innen"
cp -a "$scratch/anderswo/core" "$scratch/anderswo/packaging" "$tree/innen/"
expect "Baum in fremdem Checkout" "$(identity "$tree/innen")" \
  "Quellbaum-SHA-256 $(tree_hash "$tree/innen")|$(utc "$changelog_epoch")|$changelog_epoch"

if [ "$failed" -ne 0 ]; then
  echo "Identität: $failed Fehler"
  exit 1
fi
echo "Identität: --version, Prüfprotokoll und Quellstand in Ordnung"
