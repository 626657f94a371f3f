#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Configure and build time of ./run's quick build (ravelin and ravelin-cli
# only, without tests, benchmarks and the fixture tool) against the full
# Release build that ./test makes, on the same machine in the same run:
# quick, full, quick, each in a fresh folder from a snapshot of the tree, with
# ccache off. Prints each time, the quick build's median and its share of the
# full build. Usage: scripts/build-time.sh [JOBS]   (default: nproc)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"
export CCACHE_DISABLE=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A snapshot, so that edits made while the builds run do not reach them.
git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$work" --one-top-level=src

quick() {  # the build ./run makes
  cmake -S "$work/src" -B "$work/$1" -DCMAKE_BUILD_TYPE=Release -DRAVELIN_TESTS=OFF -DRAVELIN_BENCH=OFF >/dev/null
  cmake --build "$work/$1" -j"$jobs" --target ravelin ravelin-cli >/dev/null
}
full() {  # the build ./test makes (everything)
  cmake -S "$work/src" -B "$work/$1" -DCMAKE_BUILD_TYPE=Release -DRAVELIN_TESTS=ON -DRAVELIN_BENCH=ON >/dev/null
  cmake --build "$work/$1" -j"$jobs" >/dev/null
}
timed() {  # seconds the command takes
  local start
  start=$(date +%s%N)
  "$@"
  awk -v ns=$(( $(date +%s%N) - start )) 'BEGIN { printf "%.1f", ns / 1e9 }'
}
q1=$(timed quick q1); echo "quick build 1: ${q1} s"; rm -rf "$work/q1"
f=$(timed full f);    echo "full build:    ${f} s";  rm -rf "$work/f"
q2=$(timed quick q2); echo "quick build 2: ${q2} s"; rm -rf "$work/q2"
awk -v a="$q1" -v b="$q2" -v f="$f" -v j="$jobs" 'BEGIN {
  m = (a + b) / 2
  printf "quick build (median of 2): %.0f s; full build: %.0f s; quick / full = %.2f (%d jobs, ccache off)\n", m, f, m / f, j
}'
