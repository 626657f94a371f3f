#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds every fuzz target (clang, libFuzzer with ASan and UBSan) and runs
# each for SECONDS seconds on its committed start corpus, two at a time.
# Exits non-zero when a build fails or a target reports a finding; the input
# that caused it is kept in fuzz/out/<target>/.
#
# Usage: fuzz/run.sh [SECONDS] [TARGET...]   (default 60 s, every target)
# Environment: RAVELIN_FUZZ_PARALLEL (default 2) targets at once,
#              RAVELIN_FUZZ_WORK (default fuzz/work) for the build, the grown
#              corpora and the logs, RAVELIN_FUZZ_BUILD (default
#              $RAVELIN_FUZZ_WORK/build) for the build alone.
set -euo pipefail

seconds="${1:-60}"
shift || true
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
work="${RAVELIN_FUZZ_WORK:-$here/work}"
out="$here/out"
build="${RAVELIN_FUZZ_BUILD:-$work/build}"
parallel="${RAVELIN_FUZZ_PARALLEL:-2}"
all_targets=(fuzz_telegram fuzz_keyfile fuzz_signature fuzz_verify fuzz_verify_diff fuzz_ripemd160 fuzz_cellvalue
             fuzz_record fuzz_journal
             fuzz_chart_scale)
if [ "$#" -gt 0 ]; then targets=("$@"); else targets=("${all_targets[@]}"); fi

case "$seconds" in
  ''|*[!0-9]*) echo "fuzz/run.sh: SECONDS must be a whole number, not '$seconds'" >&2; exit 2 ;;
esac

echo "==> building the fuzz targets in $build"
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target "${targets[@]}"

# Each run keeps its logs apart, so that runs started side by side do not
# write over each other's.
mkdir -p "$work/logs" "$out"
logs="$(mktemp -d "$work/logs/run.XXXXXX")"

# One target: new inputs go to fuzz/work/corpus/<target>, the committed corpus
# is only read; a finding is written to fuzz/out/<target>/.
run_target() {
  local t="$1"
  mkdir -p "$work/corpus/$t" "$out/$t"
  local rc=0
  ASAN_OPTIONS="abort_on_error=1:detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$build/$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$out/$t/" "$work/corpus/$t" "$here/corpus/$t" >"$logs/$t.log" 2>&1 || rc=$?
  echo "$rc" >"$logs/$t.status"
}

echo "==> running ${#targets[@]} targets for $seconds s each, $parallel at a time"
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$t" &
  running=$((running + 1))
done
wait || true

failed=0
for t in "${targets[@]}"; do
  rc="$(cat "$logs/$t.status" 2>/dev/null || echo missing)"
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$t.log" | grep -o '[0-9]*$' || true)"
  if [ "$rc" = "0" ]; then
    printf '%-18s ok       %12s executions\n' "$t" "${execs:-?}"
  else
    failed=1
    printf '%-18s FINDING  (exit %s), log %s\n' "$t" "$rc" "$logs/$t.log"
    grep -E 'ERROR|violation|SUMMARY|differs|gave|Test unit written' "$logs/$t.log" | head -20 || true
  fi
done
exit "$failed"
