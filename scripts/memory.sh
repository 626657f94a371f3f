#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Peak memory of `ravelin-cli check` and of `ravelin-cli show` in its three
# forms (text, --csv, --json) on one large telegram (about 20 MB of records
# like the examples', some 40 bytes each, three DELs per stamp), measured
# with GNU time's maximum resident set size. Prints the file size, the peaks,
# their ratio to the file size and the limit of 3 x the file + 10 MB; exits 1
# when a peak passes the limit. Expects a Release build in build/
# (scripts/bench.sh makes one); BUILD=<dir> chooses another, CLI=<program>
# another ravelin-cli. REF=<program> measures a second ravelin-cli (an older
# one, say) on the same telegram, the two taking turns, and compares the
# output of `show` of both byte for byte.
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

# 500,000 records of 40 bytes: DEL (three per stamp), value, time stamp, order
# number, status, check sum.
python3 - "$work/user-data" <<'PY'
import sys
records = 500_000
dels = (b"caaad", b"cabad", b"cacad")
with open(sys.argv[1], "wb") as out:
    for i in range(records):
        end = b"\x1c" if i + 1 == records else b"\x1d"
        stamp = 0x47F3A1C0 + 900 * (i // 3)
        out.write(dels[i % 3] + b"\x1f%06d.%d\x1f%08X\x1f%07d\x1f0\x1f%04X" % (i % 999999, i % 10, stamp, i, i & 0xFFFF) + end)
PY
"$make" --user-data-file "$work/user-data" -o "$work/big.DSfG"
"$make" --key-line B -o "$work/keys.csv"
size=$(stat -c %s "$work/big.DSfG")
limit_kb=$(( (3 * size + 10000000) / 1024 ))

peak() {  # peak resident set size in kB of the command given; its output goes to $work/out
  /usr/bin/time -f %M -o "$work/rss" "$@" >"$work/out" 2>/dev/null || true
  tail -n 1 "$work/rss"
}
report() {  # label, peak in kB
  awk -v label="$1" -v kb="$2" -v size="$size" -v limit="$limit_kb" 'BEGIN {
    printf "%-32s peak %6.1f MB = %5.2f x file size  %s\n", label, kb * 1.024 / 1e3, kb * 1024 / size,
           kb <= limit ? "(within the limit)" : "(OVER THE LIMIT)"
  }'
}

verdict=$("$cli" check -j 1 -k "$work/keys.csv" "$work/big.DSfG" | sed 's/.*: //')
awk -v size="$size" -v limit="$limit_kb" -v verdict="$verdict" 'BEGIN {
  printf "telegram: %.1f MB (%s); limit 3 x file + 10 MB = %.1f MB\n", size / 1e6, verdict, limit * 1.024 / 1e3
}'
over=0
measure() {  # label, then the command; only our own program's peaks count for the exit status
  local label="$1" kb
  shift
  kb=$(peak "$@")
  report "$label" "$kb"
  [ "$kb" -le "$limit_kb" ] || [[ "$label" == reference* ]] || over=1
}
for form in "" --csv --json; do
  if [ -n "${REF:-}" ]; then
    measure "reference show ${form:-(text)}" "$REF" show $form "$work/big.DSfG"
    mv "$work/out" "$work/ref.out"
  fi
  measure "ravelin-cli show ${form:-(text)}" "$cli" show $form "$work/big.DSfG"
  if [ -n "${REF:-}" ]; then
    if cmp -s "$work/out" "$work/ref.out"; then
      echo "  output of show ${form:-(text)}: the same bytes as the reference ($(stat -c %s "$work/out") bytes)"
    else
      echo "  output of show ${form:-(text)}: DIFFERS from the reference"
      over=1
    fi
  fi
done
if [ -n "${REF:-}" ]; then
  measure "reference check" "$REF" check -j 1 -k "$work/keys.csv" "$work/big.DSfG"
fi
measure "ravelin-cli check" "$cli" check -j 1 -k "$work/keys.csv" "$work/big.DSfG"
exit "$over"
