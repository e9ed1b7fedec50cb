#!/usr/bin/env bash
# Rewrites the reference images of the reference scenes (tests/scenes/NAME/
# reference/*.png) from what the current build draws: run it after a
# deliberate change of the preview, look at the new images, commit them.
# With names, only those scenes; without, every scene. PRESET picks the build
# (default: "example", the build of scripts/test.sh). See docs/reference-scenes.md.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${PRESET:-example}"
case "$preset" in
  default) build_dir=build ;;
  *) build_dir="build-$preset" ;;
esac
scripts/configure.sh "$preset"
cmake --build --preset "$preset" -j "$(nproc)" --target scene_check
if [ "$#" -gt 0 ]; then
  scenes=("$@")
else
  scenes=()
  for script in tests/scenes/*/scene.script; do scenes+=("$(basename "$(dirname "$script")")"); done
fi
export OMP_WAIT_POLICY=passive
for name in "${scenes[@]}"; do
  name="${name%/}"
  name="${name##*/}"
  if [ ! -f "tests/scenes/$name/scene.script" ]; then
    echo "no scene tests/scenes/$name" >&2
    exit 1
  fi
  "$build_dir/tests/scenes/scene_check" --host "$build_dir/velmar-host" --scene "tests/scenes/$name" \
    --common tests/scenes/common --work "$build_dir/tests/scenes/work/$name" --update
done
