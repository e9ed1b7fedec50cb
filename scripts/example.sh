#!/usr/bin/env bash
# Sets up, builds and runs the main job on the bundled example
# (examples/engrave.script): the host opens the example document, starts the
# plug-in, assigns the gray image as the original, sets the line interval, shows
# the engraving preview and writes the preview (PNG), the line art (SVG) and the
# document into out/. PRESET picks the build (default: "example", which builds
# only the module and the host, in unity batches, in build-example/).
# `scripts/example.sh NAME` runs another bundled example, examples/NAME.script
# (dash, fusing, crop), the same way.
set -euo pipefail
cd "$(dirname "$0")/.."
name="${1:-engrave}"
case "$name" in
  *[!a-z0-9_-]* | "") echo "example.sh: no example named '$name'" >&2; exit 2 ;;
esac
if [ ! -f "examples/$name.script" ]; then
  echo "example.sh: no example named '$name' (examples/*.script)" >&2
  exit 2
fi
preset="${PRESET:-example}"
case "$preset" in
  default) build_dir=build ;;
  *) build_dir="build-$preset" ;;
esac
scripts/configure.sh "$preset"
cmake --build --preset "$preset" -j "${JOBS:-$(nproc)}" --target velmar velmar-host
mkdir -p out
"$build_dir/velmar-host" "examples/$name.script"
echo "outputs:"
for f in "out/$name-preview.png" "out/$name-lines.svg" "out/$name.json"; do
  if [ -f "$f" ]; then echo "  $(pwd)/$f"; fi
done
