#!/usr/bin/env bash
# Sets up, builds and runs the main job on the bundled example
# (examples/engrave.script): the host opens the example document, starts the
# plug-in, assigns the gray image as the original, sets the line interval, shows
# the engraving preview and writes the preview (PNG), the line art (SVG) and the
# document into out/. PRESET picks the build (default: "default").
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${PRESET:-default}"
case "$preset" in
  default) build_dir=build ;;
  *) build_dir="build-$preset" ;;
esac
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target velmar velmar-host
mkdir -p out
"$build_dir/velmar-host" examples/engrave.script
echo "outputs:"
for f in out/engrave-preview.png out/engrave-lines.svg out/engrave.json; do
  if [ -f "$f" ]; then echo "  $(pwd)/$f"; fi
done
