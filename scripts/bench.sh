#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the Release tree and runs every benchmark: our RIPEMD-160 and ECDSA
# P-192 verification against OpenSSL's on the same inputs (repetitions in
# random order, so that ours and OpenSSL's take turns), the field operations
# of the P-192 fast path, ravelin-cli with one thread against two, the
# chart on 200,000 records, and the batch window against ravelin-cli -j 2 on
# 10,000 telegrams. Prints medians of five repetitions and the ratios
# ours / OpenSSL.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target bench_ripemd160 bench_verify bench_field bench_cli_throughput ravelin-cli bench_chart \
  bench_batch_window bench_completeness bench_trust_costs
agg=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true)
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# The median rows of a CSV report: name (without quotes and _median) and one column.
medians() { awk -F, -v col="$2" 'NR > 1 && $1 ~ /_median"$/ { gsub(/"/, "", $1); sub(/_median$/, "", $1); print $1, $col }' "$1"; }

echo "==> RIPEMD-160: ours against OpenSSL (64 B, 1 KiB, 32 KiB), MB/s"
build/bin/bench_ripemd160 "${agg[@]}" --benchmark_format=csv "$@" >"$out/ripemd.csv"
medians "$out/ripemd.csv" 6 | awk '
  { split($1, part, "/"); rate[part[1], part[2]] = $2; sizes[part[2]] = 1 }
  END { for (s in sizes) printf "  %6s B: ours %8.1f, OpenSSL %8.1f, ours / OpenSSL %.2f\n", s,
          rate["BM_Ravelin", s] / 1e6, rate["BM_OpenSSL", s] / 1e6, rate["BM_Ravelin", s] / rate["BM_OpenSSL", s] }'

echo "==> P-192 field operations: fast path and word-by-word reference, ns"
build/bin/bench_field "${agg[@]}" "$@"

echo "==> ECDSA P-192 verification: ours (set-up + verify) against OpenSSL, 64 keys"
build/bin/bench_verify "${agg[@]}" "$@" | tee "$out/verify.txt"
ratio="$(awk '/BM_VerifyRatio_median/ { for (i = 1; i <= NF; ++i) if ($i ~ /^ratio=/) { sub(/ratio=/, "", $i); print $i } }' "$out/verify.txt")"
echo "  time ours / OpenSSL, median of 5 (taken in turns): ${ratio:-?}"

echo "==> ravelin-cli check over 2,000 telegrams: -j 1 against -j 2"
build/bin/bench_cli_throughput --benchmark_min_time=3 "$@" | tee "$out/cli.txt"
# items_per_second of -j 1, printed as e.g. 17.2k/s, turned into the time per telegram.
awk '$1 ~ /^BM_CliCheck\/threads:1\// { for (i = 1; i <= NF; ++i) if ($i ~ /^items_per_second=/) {
       v = $i; sub(/items_per_second=/, "", v); sub(/\/s$/, "", v)
       f = 1; if (v ~ /k$/) f = 1e3; if (v ~ /M$/) f = 1e6; sub(/[kM]$/, "", v)
       printf "  -j 1: %.1f us per telegram\n", 1e6 / (v * f) } }' "$out/cli.txt"

echo "==> ravelin-cli check --completeness and values against check alone, 10,000 telegrams of 96 records, -j 1, in turns"
build/bin/bench_completeness 5 10000

echo "==> completeness of 10,000 / 40,000 / 80,000 DELs (CPU per DEL stays flat); a 6.3 MB telegram with 1 or 40 keys of other stations, hashed per key against once"
build/bin/bench_trust_costs "${agg[@]}" "$@"

echo "==> the data window's chart: 200,000 records against 96, and a pan without the reduction per pixel column"
QT_QPA_PLATFORM=offscreen build/bin/bench_chart "${agg[@]}" "$@"

echo "==> the batch window against ravelin-cli check -j 2 on 10,000 telegrams, in turns"
QT_QPA_PLATFORM=offscreen build/bin/bench_batch_window 5 10000
