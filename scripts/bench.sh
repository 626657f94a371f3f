#!/usr/bin/env bash
# Builds the Release tree and runs every benchmark: our RIPEMD-160 and ECDSA
# P-192 verification against OpenSSL's on the same inputs, ravelin-cli
# with one thread against two, and the chart on 200,000 records. Reports
# medians of five repetitions.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target bench_ripemd160 bench_verify bench_cli_throughput ravelin-cli bench_chart
agg=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
echo "==> RIPEMD-160: ours against OpenSSL (64 B, 1 KiB, 32 KiB)"
build/bin/bench_ripemd160 "${agg[@]}" "$@"
echo "==> ECDSA P-192 verification: ours (set-up + verify) against OpenSSL"
build/bin/bench_verify "${agg[@]}" "$@"
echo "==> ravelin-cli check over 2,000 telegrams: -j 1 against -j 2"
build/bin/bench_cli_throughput --benchmark_min_time=3 "$@"
echo "==> the data window's chart: 200,000 records against 96, and a pan without the reduction per pixel column"
QT_QPA_PLATFORM=offscreen build/bin/bench_chart "${agg[@]}" "$@"
