#!/bin/bash
# Runs every bundled example script (examples/*.script: previews as PNG, line
# art as SVG, saved documents) through the command-line host of each build
# folder given, with OMP_NUM_THREADS=1, 2 and 8, and compares every file
# written with those of the first folder's one-thread run, byte for byte.
#
#   bench/preview_identity.sh OLD_BUILD NEW_BUILD   # e.g. main's build-ci, and build-ci
#
# A folder needs velmar-host and velmar.so. Exit 0 when all match.
set -u
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR..." >&2; exit 2; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)
builds=()
for build in "$@"; do builds+=("$(cd "$build" && pwd)"); done
work=$(mktemp -d "${TMPDIR:-/tmp}/preview-identity-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
cp -r "$source_dir/examples" examples
fail=0
runs=()
for build in "${builds[@]}"; do
  for threads in 1 2 8; do
    tag="$(basename "$(dirname "$build")")-$(basename "$build")-$threads"
    [ -d "res/$tag" ] && tag="$tag-$RANDOM"
    rm -rf out && mkdir -p out
    for script in examples/*.script; do
      OMP_NUM_THREADS=$threads "$build/velmar-host" "$script" > /dev/null 2>&1 ||
        { echo "failed: $script with $tag"; fail=1; }
    done
    mkdir -p "res/$tag" && mv out/* "res/$tag/"
    runs+=("$tag")
  done
done
for run in "${runs[@]}"; do
  for file in res/"${runs[0]}"/*; do
    cmp -s "$file" "res/$run/$(basename "$file")" || { echo "differs: $run/$(basename "$file")"; fail=1; }
  done
done
[ $fail = 0 ] && echo "identical: $(ls res/"${runs[0]}" | wc -l) files in ${runs[*]}"
exit $fail
