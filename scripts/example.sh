#!/usr/bin/env bash
# Sets up, builds and runs the main job on the bundled example: the host opens
# the example document, starts the plug-in, lists what it registered and saves
# the document into out/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
mkdir -p out
build/velmar-host examples/engrave.script
