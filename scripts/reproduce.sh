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
# Exit status: 0 identical, 1 a file differs, 2 a build failed or wrong use.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
gui=OFF
deb=false
keep=false
for arg in "$@"; do
  case "$arg" in
    --gui) gui=ON ;;
    --deb) gui=ON deb=true ;;
    --keep) keep=true ;;
    *) echo "Aufruf: scripts/reproduce.sh [--gui] [--deb] [--keep]" >&2; exit 2 ;;
  esac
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
for t in "${targets[@]}"; do compare "bin/$t" "$a_build/bin/$t" "$b_build/bin/$t"; done
if $deb; then
  for p in "$a_build"/packages/*.deb "$a_build"/packages/SHA256SUMS; do
    name=$(basename "$p")
    [ -f "$b_build/packages/$name" ] || { differ=$((differ + 1)); echo "FEHLT in Build 2: $name"; continue; }
    compare "$name" "$p" "$b_build/packages/$name"
    case "$name" in
      *.deb)
        # The package's parts and every file in it, each named where it differs.
        for side in a b; do
          dir="$work/deb-$side"
          mkdir -p "$dir/data" "$dir/control"
          base=$([ $side = a ] && echo "$a_build" || echo "$b_build")
          (cd "$dir" && ar x "$base/packages/$name")
          dpkg-deb -x "$base/packages/$name" "$dir/data"
          dpkg-deb -e "$base/packages/$name" "$dir/control"
          dpkg-deb -c "$base/packages/$name" >"$dir/listing"
        done
        for part in $(cd "$work/deb-a" && ls); do
          [ -f "$work/deb-a/$part" ] && ! cmp -s "$work/deb-a/$part" "$work/deb-b/$part" &&
            echo "  Teil des Pakets verschieden: $part"
        done
        diff -rq "$work/deb-a/data" "$work/deb-b/data" | sed "s|$work/deb-a/data|  |; s|$work/deb-b/data||" || true
        diff -rq "$work/deb-a/control" "$work/deb-b/control" | sed "s|$work/deb-a/control|  control|" || true
        diff -u "$work/deb-a/listing" "$work/deb-b/listing" | sed -n 's/^[-+][^-+]/  Liste: &/p' || true
        ;;
    esac
  done
fi
echo "==> $same gleich, $differ verschieden ($(($(date +%s) - start)) s)"
[ "$differ" -eq 0 ]
