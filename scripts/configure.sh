#!/usr/bin/env bash
# Installs what a preset's build needs (scripts/setup.sh; clang 14 for the
# sanitize preset) and configures its build folder: scripts/configure.sh PRESET.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:?usage: scripts/configure.sh PRESET}"
case "$preset" in
  # Debian keeps clang's sanitizer runtimes in libclang-rt-14-dev, its OpenMP in libomp-14-dev.
  sanitize) scripts/setup.sh clang-14 libclang-rt-14-dev libomp-14-dev ;;
  *) scripts/setup.sh ;;
esac
# A folder made with another compiler (build-sanitize/ was gcc's) makes cmake
# delete the cache and configure without the preset's settings; a second run
# applies them.
output="$(cmake --preset "$preset" 2>&1)" || { echo "$output" >&2; exit 1; }
if [[ "$output" == *"require your cache to be deleted"* ]]; then
  cmake --preset "$preset" >/dev/null
fi
