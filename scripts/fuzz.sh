#!/usr/bin/env bash
# Builds one fuzz target with clang and libFuzzer (-fsanitize=fuzzer,address,undefined)
# in its own build folder and runs it for a chosen time on a copy of its seed corpus.
#   scripts/fuzz.sh document_reader|script_parser [SECONDS] [extra libFuzzer flags]
# Findings (crash-*, leak-*, timeout-*) are written to build-fuzz-TARGET/findings/.
set -euo pipefail

target=${1:?usage: scripts/fuzz.sh document_reader|script_parser [SECONDS]}
seconds=${2:-600}
shift $(($# < 2 ? $# : 2))
case $target in
  document_reader) corpus=document ;;
  script_parser) corpus=script ;;
  *) echo "unknown fuzz target '$target' (document_reader, script_parser)" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz-$target

# Debian's clang 14 keeps the libFuzzer runtime in libclang-rt-14-dev.
if ! command -v clang++-14 >/dev/null || ! dpkg -s libclang-rt-14-dev >/dev/null 2>&1; then
  sudo=; [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get install -y clang-14 libclang-rt-14-dev
fi

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DVELMAR_FUZZ=ON -DVELMAR_BENCH=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-6}" --target "fuzz_$target"

# The fuzzer grows its own corpus; the seeds in the repository stay as they are.
mkdir -p "$build/corpus" "$build/findings"
cp -n "$root/tests/data/fuzz/$corpus"/* "$build/corpus/" 2>/dev/null || true
cd "$build/findings"
exec "$build/tests/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 \
  -artifact_prefix="$build/findings/" "$@" "$build/corpus"
