#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Peak memory of `ravelin-cli check` and `ravelin-cli show` on one large
# telegram (about 20 MB of records like the examples', some 40 bytes each),
# measured with GNU time's maximum resident set size. Prints the file size,
# the peaks and their ratio to the file size. Expects a Release build in
# build/ (scripts/bench.sh makes one); BUILD=<dir> chooses another.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
cli=${CLI:-$build/bin/ravelin-cli}
make="$build/bin/make-telegram"
for tool in "$cli" "$make" /usr/bin/time; do
  [ -x "$tool" ] || { echo "missing: $tool" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 500,000 records of 40 bytes: DEL, value, time stamp, order number, status, check sum.
python3 - "$work/user-data" <<'PY'
import sys
records = 500_000
with open(sys.argv[1], "wb") as out:
    for i in range(records):
        end = b"\x1c" if i + 1 == records else b"\x1d"
        stamp = 0x47F3A1C0 + 900 * i
        out.write(b"caaad\x1f%06d.%d\x1f%08X\x1f%07d\x1f0\x1f%04X" % (i % 999999, i % 10, stamp, i, i & 0xFFFF) + end)
PY
"$make" --user-data-file "$work/user-data" -o "$work/big.DSfG"
"$make" --key-line B -o "$work/keys.csv"
size=$(stat -c %s "$work/big.DSfG")

peak() {  # peak resident set size in kB of the command given
  /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>&1 || true
  cat "$work/rss"
}
check=$(peak "$cli" check -j 1 -k "$work/keys.csv" "$work/big.DSfG")
show=$(peak "$cli" show "$work/big.DSfG")
verdict=$("$cli" check -j 1 -k "$work/keys.csv" "$work/big.DSfG" | sed 's/.*: //')
awk -v size="$size" -v check="$check" -v show="$show" -v verdict="$verdict" 'BEGIN {
  mb = size / 1e6
  printf "telegram: %.1f MB (%s)\n", mb, verdict
  printf "ravelin-cli check: peak %.1f MB = %.2f x file size (limit 3 x + 10 MB = %.1f MB)\n", check / 1e3 * 1.024, check * 1024 / size, 3 * mb + 10
  printf "ravelin-cli show:  peak %.1f MB = %.2f x file size (shows the whole table)\n", show / 1e3 * 1.024, show * 1024 / size
}'
