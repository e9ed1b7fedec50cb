#!/bin/bash
# Saves the streamlines of an A4 page at 1 pt (the page of
# bench/streamline_bench.cpp) and runs examples/streamlines.script through the
# command-line host of each build folder given, with OMP_NUM_THREADS=1, 2 and
# 8, and compares every file written (saved documents, SVG, preview PNG) with
# those of the first folder's one-thread run, byte for byte.
#
#   bench/streamline_identity.sh OLD_BUILD NEW_BUILD   # e.g. a copy of main's build-ci, and build-ci
#
# A folder needs velmar-host, velmar.so and zigzag.raw. Exit 0 when all match.
set -u
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR..." >&2; exit 2; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/streamline-identity-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p examples && cp "$source_dir/examples/streamlines.json" examples/
python3 - <<'PY'
import json
W = 595.0
def guide(y, bulge):
    return {"type": "path", "closed": False,
            "style": {"strokeWidth": 0.1, "lineCap": 0, "strokePaint": 1, "strokeColor": {"kind": 0, "components": [1]}},
            "anchors": [{"point": [0, y], "in": [0, y], "out": [W / 3, y + bulge], "corner": 0},
                        {"point": [W, y], "in": [2 * W / 3, y + bulge], "out": [W, y], "corner": 0}]}
art = {"type": "pluginArt", "group": "Ostrand VectorField", "dirty": True,
       "edit": {"children": [guide(822, 25), guide(20, -30)]}, "result": {"children": []}}
json.dump({"format": "velmar-document", "version": 1, "layers": [{"title": "Lines", "art": [art]}]}, open("a4.json", "w"))
open("a4.script", "w").write("open a4.json\nstart\nsave out/a4.json\nshutdown\n")
PY
fail=0
runs=()
for build in "$@"; do
  for threads in 1 2 8; do
    tag="$(basename "$build")-$threads"
    [ -d "res/$tag" ] && tag="$tag-$RANDOM"
    rm -rf out && mkdir -p out
    OMP_NUM_THREADS=$threads "$build/velmar-host" a4.script > /dev/null 2>&1 || { echo "the A4 page failed: $tag"; fail=1; }
    OMP_NUM_THREADS=$threads "$build/velmar-host" "$source_dir/examples/streamlines.script" > /dev/null 2>&1 ||
      { echo "the example failed: $tag"; fail=1; }
    mkdir -p "res/$tag" && mv out/* "res/$tag/"
    runs+=("$tag")
  done
done
for run in "${runs[@]}"; do
  for file in res/"${runs[0]}"/*; do
    cmp -s "$file" "res/$run/$(basename "$file")" || { echo "differs: $run/$(basename "$file")"; fail=1; }
  done
done
[ $fail = 0 ] && echo "identical: $(ls res/"${runs[0]}" | tr '\n' ' ')in ${runs[*]}"
exit $fail
