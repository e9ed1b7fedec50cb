#!/usr/bin/env bash
# Sets up, builds and runs every test. PRESET=ci adds -Werror; PRESET=sanitize
# builds and runs under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${PRESET:-default}"
jobs="$(nproc)"
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
