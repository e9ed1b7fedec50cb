#!/usr/bin/env bash
# Builds the module, the host and the tests with clang's function sanitizer and
# runs every test: a call through a function pointer of the wrong type (a host
# suite slot, a window or dialog procedure, a callback) stops the test with a
# report. gcc has no such check, hence clang 14 (installed when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
scripts/setup.sh
if ! command -v clang++-14 >/dev/null || ! dpkg -s libomp-14-dev >/dev/null 2>&1; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq clang-14 libomp-14-dev >/dev/null
fi
cmake --preset function-sanitize >/dev/null
cmake --build --preset function-sanitize -j "$jobs"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --preset function-sanitize -j "$jobs"
