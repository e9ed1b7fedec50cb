#!/usr/bin/env bash
# Sets up, builds and runs every test. PRESET=ci adds -Werror; PRESET=sanitize
# builds and runs under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${PRESET:-default}"
jobs="${JOBS:-$(nproc)}"
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
# The test programs run side by side, each with a thread per processor:
# idle OpenMP threads sleep rather than spin, or they starve each other.
ctest --preset "$preset" -j "$jobs"
