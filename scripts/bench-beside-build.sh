#!/usr/bin/env bash
# A full preview with a thread per processor against two, beside a parallel
# build of this project at the preview's own priority, as a user's machine is
# while a build runs:
#   scripts/bench-beside-build.sh            # the default preset's benchmark
#   PRESET=ci BESIDE_JOBS=16 scripts/bench-beside-build.sh
# Builds bench_preview_bench of the preset (PRESET: default or ci) first, then, in a scratch build folder (BESIDE_DIR,
# default build-beside), cleans and starts `cmake --build` of every target with
# BESIDE_JOBS compiler runs at once (default: the processors, nproc) and ccache
# off, so that the build keeps them all busy; lets it run BESIDE_WARMUP seconds
# (default 20), runs BM_FullPreviewAgainstTwoThreads/busy:0 (with the plug-in's
# thread bound and without it), then stops the build. The counters:
# x_two_threads (at most 1: a thread per processor is no slower than two),
# two_ms, all_ms, and the load average when the case began and ended.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${BESIDE_DIR:-build-beside}"
jobs="${BESIDE_JOBS:-$(nproc)}"
warmup="${BESIDE_WARMUP:-20}"

preset="${PRESET:-default}"
case "$preset" in
  default) bench=build/bench/bench_preview_bench ;;
  ci) bench=build-ci/bench/bench_preview_bench ;;
  *) echo "bench-beside-build: PRESET is default or ci" >&2; exit 2 ;;
esac

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${BENCH_JOBS:-3}" --target bench_preview_bench >/dev/null
cmake --preset default -B "$dir" -DVELMAR_BENCH=OFF >/dev/null
cmake --build "$dir" --target clean >/dev/null

echo "bench-beside-build: building $dir with -j $jobs (load average: $(cut -d' ' -f1-3 /proc/loadavg))"
CCACHE_DISABLE=1 setsid cmake --build "$dir" -j "$jobs" >"$dir/beside-build.log" 2>&1 &
build=$!
stop_build() { kill -TERM -- "-$build" 2>/dev/null || true; wait "$build" 2>/dev/null || true; }
trap stop_build EXIT
sleep "$warmup"
kill -0 "$build" 2>/dev/null || { echo "bench-beside-build: the build ended before the benchmark; see $dir/beside-build.log"; exit 1; }
echo "bench-beside-build: load average $(cut -d' ' -f1-3 /proc/loadavg)"
unset OMP_WAIT_POLICY
"$bench" --benchmark_filter='BM_FullPreviewAgainstTwoThreads/busy:0/' \
  --benchmark_counters_tabular=true
kill -0 "$build" 2>/dev/null || echo "bench-beside-build: the build ended during the benchmark: its figures are partly quiet"
