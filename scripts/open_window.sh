#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Opening a large telegram in the main window, two builds in turns: the time
# of a telegram of 200,000 records (read, table, grid shown and painted) and
# the peak memory of a signed telegram of 750,000 records (some 30 MB). Each
# open runs in a process of its own; the two builds alternate, five times
# each, and the medians and their ratios are printed.
#
#   scripts/open_window.sh AFTER_BIN [BEFORE_BIN]
#
# AFTER_BIN and BEFORE_BIN are bench_open_window programs built from the two
# trees (e.g. build/bin/bench_open_window and that of a build of main);
# without BEFORE_BIN only AFTER_BIN is measured.
set -euo pipefail
after=${1:?usage: scripts/open_window.sh AFTER_BIN [BEFORE_BIN]}
before=${2:-}
runs=${RUNS:-5}
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$after" write 200000 "$work/200k.DSfG"
"$after" write 750000 "$work/750k.DSfG"
size=$(stat -c %s "$work/750k.DSfG")

builds=(after)
[ -n "$before" ] && builds=(before after)
bin() { if [ "$1" = before ]; then echo "$before"; else echo "$after"; fi; }

for ((i = 0; i < runs; i++)); do
  for b in "${builds[@]}"; do
    "$(bin "$b")" open "$work/200k.DSfG" 2>/dev/null >>"$work/time.$b"
    /usr/bin/time -f %M -o "$work/rss" "$(bin "$b")" open "$work/750k.DSfG" >/dev/null 2>&1
    cat "$work/rss" >>"$work/peak.$b"
  done
done

median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for b in "${builds[@]}"; do
  t=$(median "$work/time.$b")
  p=$(median "$work/peak.$b")
  awk -v b="$b" -v t="$t" -v p="$p" -v size="$size" 'BEGIN {
    printf "%-6s open 200,000 records: %.3f s   open %.1f MB (750,000 records): peak %.0f MB (limit 3 x file + 150 MB = %.0f MB)\n",
      b, t, size / 1e6, p * 1024 / 1e6, 3 * size / 1e6 + 150
  }'
  eval "t_$b=$t; p_$b=$p"
done
if [ -n "$before" ]; then
  awk -v ta="$t_after" -v tb="$t_before" -v pa="$p_after" -v pb="$p_before" \
    'BEGIN { printf "after / before: time %.1f %%, peak memory %.1f %%\n", 100 * ta / tb, 100 * pa / pb }'
fi
