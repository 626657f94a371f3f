#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the source twice, in two folders of different paths and one after the
# other, with another time zone, locale and umask the second time, and
# compares what the builds made byte for byte, naming every file that differs.
# ccache is off, so that no object of the first build can stand in for one of
# the second.
#
# The source is taken as git archive writes it when the checkout holds no
# changes (the programs then name its commit), else as the working tree holds
# it (they name the hash of its files). SOURCE_DATE_EPOCH is the commit's
# time unless given.
#
#   scripts/reproduce.sh [--gui] [--deb] [--keep]
#     (nothing)  ravelin-cli
#     --gui      ravelin as well (Qt 6)
#     --deb      the Debian package as well, every file in it compared
#                (implies --gui), and its SHA256SUMS
#     --keep     leave the two builds in place and print where
#   scripts/reproduce.sh --compare <build 1> <build 2>
#                compares two builds made elsewhere (bin/ravelin-cli,
#                bin/ravelin and packages/ as the builds above leave them)
# Exit status: 0 identical, 1 a file differs, 2 a build failed or wrong use.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
gui=OFF
deb=false
keep=false
usage() { echo "Aufruf: scripts/reproduce.sh [--gui] [--deb] [--keep] | --compare <Build 1> <Build 2>" >&2; exit 2; }
compare_only=false
while [ "$#" -gt 0 ]; do
  case "$1" in
    --gui) gui=ON ;;
    --deb) gui=ON deb=true ;;
    --keep) keep=true ;;
    --compare)
      [ "$#" -eq 3 ] && [ -d "$2" ] && [ -d "$3" ] || usage
      compare_only=true
      a_build="$(cd "$2" && pwd)"
      b_build="$(cd "$3" && pwd)"
      shift 2
      ;;
    *) usage ;;
  esac
  shift
done
export CCACHE_DISABLE=1
work=$(mktemp -d "${TMPDIR:-/tmp}/ravelin-reproduce.XXXXXX")
if $keep; then echo "Builds bleiben in $work"; else trap 'rm -rf "$work"' EXIT; fi

git_() { git -c safe.directory='*' -C "$src" "$@"; }
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git_ rev-parse --verify -q HEAD >/dev/null 2>&1; then
  SOURCE_DATE_EPOCH=$(git_ log -1 --format=%ct)
fi
[ -n "${SOURCE_DATE_EPOCH:-}" ] && export SOURCE_DATE_EPOCH

# Writes the source into folder $1.
snapshot() {
  mkdir -p "$1"
  if [ "$(git_ rev-parse --show-toplevel 2>/dev/null)" = "$src" ]; then
    if [ -z "$(git_ status --porcelain)" ]; then
      git_ archive --format=tar HEAD | tar -x -C "$1"
    else
      # Tracked and new files as they stand now, without what git ignores.
      (cd "$src" && git -c safe.directory='*' ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
        tar --null -T - -cf -) | tar -x -C "$1"
    fi
  else
    (cd "$src" && tar --exclude='./build*' --exclude='./fuzz/out' --exclude='./fuzz/work' -cf - .) | tar -x -C "$1"
  fi
}

targets=(ravelin-cli)
[ "$gui" = ON ] && targets+=(ravelin)
if $compare_only; then
  # Two builds made elsewhere: what they both were asked to make.
  [ -e "$a_build/bin/ravelin" ] && targets+=(ravelin)
  compgen -G "$a_build/packages/*.deb" >/dev/null && deb=true
  start=$(date +%s)
fi

# build <source folder> <build folder> <jobs>
build() {
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DRAVELIN_TESTS=OFF -DRAVELIN_BENCH=OFF \
    -DRAVELIN_GUI="$gui" >"$2.log" 2>&1 &&
    cmake --build "$2" -j"$3" --target "${targets[@]}" >>"$2.log" 2>&1 &&
    if $deb; then
      # The umask reaches the modes of the package's folders: packages are made under 022.
      (umask 022 && cd "$2" && cpack -G DEB -B "$2/packages") >>"$2.log" 2>&1
    fi
}

if ! $compare_only; then
a_src="$work/a/ravelin"
a_build="$work/a/build"
b_src="$work/zweiter Ort/quelle-b"
b_build="$work/zweiter Ort/anderer-build"
echo "==> Quelle zweimal ausgepackt (SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-nicht gesetzt})"
snapshot "$a_src"
snapshot "$b_src"
echo "==> Build 1: $a_build"
start=$(date +%s)
build "$a_src" "$a_build" "$(nproc)" || { tail -n 30 "$a_build.log"; echo "Build 1 fehlgeschlagen"; exit 2; }
echo "==> Build 2: $b_build"
# Another zone, locale and umask, and never the same second as build 1.
[ "$(date +%s)" = "$start" ] && sleep 1
(umask 077 && export TZ=Pacific/Chatham LC_ALL=C LANG=C && build "$b_src" "$b_build" "$(nproc)") ||
  { tail -n 30 "$b_build.log"; echo "Build 2 fehlgeschlagen"; exit 2; }
fi

differ=0
same=0
compare() {  # <name> <file 1> <file 2>
  if cmp -s "$2" "$3"; then
    same=$((same + 1))
    echo "gleich:      $1  $(sha256sum "$2" | cut -d' ' -f1)"
  else
    differ=$((differ + 1))
    echo "VERSCHIEDEN: $1"
  fi
}
# Names the parts of two .deb files that differ, every file in them that
# differs or stands in one only, and the listing lines (modes, owners,
# times) that differ.
deb_detail() {  # <deb 1> <deb 2>
  local d="$work/deb" side part
  rm -rf "$d"
  for side in 1 2; do
    mkdir -p "$d/$side/ar" "$d/$side/data" "$d/$side/control"
    local deb_file
    deb_file=$([ "$side" = 1 ] && echo "$1" || echo "$2")
    (cd "$d/$side/ar" && ar x "$deb_file")
    dpkg-deb -x "$deb_file" "$d/$side/data"
    dpkg-deb -e "$deb_file" "$d/$side/control"
    dpkg-deb -c "$deb_file" >"$d/$side/listing"
  done
  for part in $(ls "$d/1/ar"); do
    cmp -s "$d/1/ar/$part" "$d/2/ar/$part" 2>/dev/null || echo "  verschieden im Paket: $part"
  done
  for tree in data control; do
    diff -rq --no-dereference "$d/1/$tree" "$d/2/$tree" |
      sed -E "s#^Files $d/1/$tree/?(.*) and .* differ\$#  verschieden: $tree/\1#; s#^Only in $d/([12])/$tree/?(.*): (.*)\$#  nur in Build \1: $tree/\2/\3#" || true
  done
  diff "$d/1/listing" "$d/2/listing" | sed -n 's/^< /  Liste in Build 1: /p; s/^> /  Liste in Build 2: /p' || true
}
for t in "${targets[@]}"; do compare "bin/$t" "$a_build/bin/$t" "$b_build/bin/$t"; done
if $deb; then
  for p in "$a_build"/packages/*.deb "$a_build"/packages/SHA256SUMS; do
    name=$(basename "$p")
    [ -f "$b_build/packages/$name" ] || { differ=$((differ + 1)); echo "FEHLT in Build 2: $name"; continue; }
    compare "$name" "$p" "$b_build/packages/$name"
    case "$name" in *.deb) cmp -s "$p" "$b_build/packages/$name" || deb_detail "$p" "$b_build/packages/$name" ;; esac
  done
fi
echo "==> $same gleich, $differ verschieden ($(($(date +%s) - start)) s)"
[ "$differ" -eq 0 ]
