#!/usr/bin/env bash
# Sets up, builds and runs the main job on the bundled example: the host opens
# the example document, starts the plug-in, lists what it registered and saves
# the document into out/. PRESET picks the build (default: "default").
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${PRESET:-default}"
case "$preset" in
  default) build_dir=build ;;
  *) build_dir="build-$preset" ;;
esac
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
mkdir -p out
"$build_dir/velmar-host" examples/engrave.script
