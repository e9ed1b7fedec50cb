#!/usr/bin/env bash
# Builds and runs the component benchmarks beside their peers in one command:
#   scripts/bench.sh                  # all: tone_solver, scan_converter, delaunay, distance_transform
#   scripts/bench.sh scan_converter   # one (or several) by name
# The peers (OpenCV's box filter and distance transform, cairo's fill, Qhull's
# triangulation) are benchmark-only dependencies: this script installs their
# Debian development packages when they are missing; the plug-in and its tests
# never need them, and without them the benchmarks time our side alone.
# OMP_WAIT_POLICY is cleared: the benchmarks measure the runtime's default wait
# policy, as a host leaves it. Every case reports the load average it began
# under (counter "load"); the machine may be shared, so run it a few times.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

peers=(libopencv-imgproc-dev libcairo2-dev libqhull-dev)
missing=()
for p in "${peers[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "bench: installing the benchmark peers ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

names=("$@")
((${#names[@]})) || names=(tone_solver scan_converter delaunay distance_transform)
targets=()
for n in "${names[@]}"; do targets+=("bench_${n}_bench"); done

cmake --preset default >/dev/null
cmake --build build -j "${BENCH_JOBS:-3}" --target "${targets[@]}"
unset OMP_WAIT_POLICY
for t in "${targets[@]}"; do
  echo "== $t (load average: $(cut -d' ' -f1-3 /proc/loadavg))"
  "build/bench/$t" --benchmark_counters_tabular=true
done
