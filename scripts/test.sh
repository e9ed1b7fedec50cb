#!/usr/bin/env bash
# Sets up, builds and runs every test. PRESET picks the build (default:
# "example", which builds what the tests need, without the benchmarks, in unity
# batches, in build-example/, beside the main job's module and host); PRESET=ci
# adds -Werror and the benchmarks; PRESET=sanitize builds with clang 14 (installed
# when missing) and runs under AddressSanitizer, UndefinedBehaviorSanitizer and
# the function sanitizer; PRESET=default builds file by file.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${PRESET:-example}"
jobs="${JOBS:-$(nproc)}"
scripts/configure.sh "$preset"
cmake --build --preset "$preset" -j "$jobs"
# The test programs run side by side, each with a thread per processor:
# idle OpenMP threads sleep rather than spin, or they starve each other.
ctest --preset "$preset" -j "$jobs"
