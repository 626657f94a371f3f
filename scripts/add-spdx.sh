#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
#
# Puts the line "SPDX-License-Identifier: Apache-2.0" near the top of every
# source, CMake, script and man-page file of the tree, in the comment syntax
# of its type:
#
#   *.cpp *.h *.c *.hpp *.h.in     // SPDX-License-Identifier: Apache-2.0   first line
#   CMakeLists.txt *.cmake         # SPDX-License-Identifier: Apache-2.0    first line
#   scripts (*.sh *.bash, ./run,   # SPDX-License-Identifier: Apache-2.0    behind the "#!" line
#   ./test, any file with "#!")                                              when there is one
#   man pages (*.1 ... *.9)        .\" SPDX-License-Identifier: Apache-2.0  behind a first line
#                                                                            that must stay first
#                                                                            (".\" -*- coding" or '\")
#
# Files that already carry the identifier in their first five lines are left
# alone, so the sweep can run again after every merge. Examples, test data
# and fuzz corpora are never touched: tests rely on their bytes and line
# numbers. A file is rewritten in place (same inode, same mode), its line
# ends (LF or CR LF) and a missing last line end kept.
#
# Usage: scripts/add-spdx.sh [--check] [FILE...]
#   Without FILE: every file git tracks in the tree (or, outside git, every
#   file below the tree's root but build folders and fuzz work).
#   --check: change nothing; list the files that lack the line, exit 1 if any.
set -euo pipefail

tag="SPDX-License-Identifier: Apache-2.0"
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi

root="$(cd "$(dirname "$0")/.." && pwd)"

# The files of the tree, relative to its root.
list_files() {
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files -z
  else
    (cd "$root" && find . \( -path './build*' -o -path './fuzz/work' -o -path './fuzz/out' -o -path './.git' \) -prune \
       -o -type f -printf '%P\0')
  fi
}

# Files that are data, not code: their bytes belong to tests.
excluded() {
  case "$1" in
    examples/*.DSfG | examples/*.dsfg | examples/*.csv | examples/*.txt) return 0 ;;
    tests/vectors/* | fuzz/corpus/* | tests/data/* | */testdata/* | */fixtures/*) return 0 ;;
    .ci/*) return 0 ;;
  esac
  return 1
}

# The comment prefix for a file, or nothing when the file is not one the
# sweep covers.
prefix_of() {
  local path="$1" file="$2" name
  name="${path##*/}"
  case "$name" in
    *.cpp | *.h | *.c | *.hpp | *.cc | *.h.in) echo "//"; return ;;
    CMakeLists.txt | *.cmake) echo "#"; return ;;
    *.sh | *.bash) echo "#"; return ;;
    *.[1-9]) echo '.\"'; return ;;
  esac
  # Scripts without an extension (./run, ./test): known by their "#!".
  if [ "$(head -c 2 "$file" 2>/dev/null)" = "#!" ]; then echo "#"; fi
}

# True when the identifier stands in the first five lines.
has_tag() { head -n 5 "$1" | grep -q "SPDX-License-Identifier:"; }

# The number of leading lines that must stay where they are.
keep_first() {
  local file="$1" prefix="$2" first
  first="$(head -n 1 "$file")"
  first="${first%$'\r'}"
  case "$prefix" in
    '#') [[ "$first" == '#!'* ]] && { echo 1; return; } ;;
    '.\"')
      # A coding tag and a preprocessor line ('\" t) are read on the first line only.
      [[ "$first" == "'\\\""* || "$first" == '.\" -*-'* ]] && { echo 1; return; } ;;
  esac
  echo 0
}

missing=0
changed=0
if [ "$#" -gt 0 ]; then files=("$@"); else mapfile -d '' -t files < <(list_files); fi
for path in "${files[@]}"; do
  # Named files may be given absolute or relative to the current folder.
  if [ "$#" -gt 0 ]; then
    file="$path"
    rel="$(realpath --relative-to="$root" "$path" 2>/dev/null || echo "$path")"
    shown="$path"
  else
    file="$root/$path"
    rel="$path"
    shown="$path"
  fi
  [ -f "$file" ] && [ ! -L "$file" ] || continue
  excluded "$rel" && continue
  prefix="$(prefix_of "$rel" "$file")"
  [ -n "$prefix" ] || continue
  has_tag "$file" && continue
  if [ "$check" -eq 1 ]; then
    echo "$shown"
    missing=1
    continue
  fi
  # A file with NUL bytes is not text: it is reported, not changed.
  if [ "$(tr -d '\000' <"$file" | wc -c)" -ne "$(wc -c <"$file")" ]; then
    echo "add-spdx: $shown holds NUL bytes, left alone" >&2
    missing=1
    continue
  fi
  eol=$'\n'
  if head -n 1 "$file" | grep -q $'\r$'; then eol=$'\r\n'; fi
  line="$prefix $tag$eol"
  keep="$(keep_first "$file" "$prefix")"
  tmp="$(mktemp)"
  {
    if [ "$keep" -eq 1 ]; then
      head -n 1 "$file"
      # A first line without a line end is the whole file: it gets one.
      [ "$(wc -l <"$file")" -ge 1 ] || printf '%s' "$eol"
      printf '%s' "$line"
      tail -n +2 "$file"
    else
      printf '%s' "$line"
      cat "$file"
    fi
  } >"$tmp"
  # Written back through the same inode: mode, owner and links stay.
  cat "$tmp" >"$file"
  rm -f "$tmp"
  echo "add-spdx: $shown"
  changed=$((changed + 1))
done
[ "$check" -eq 1 ] || echo "add-spdx: $changed file(s) changed"
exit "$missing"
