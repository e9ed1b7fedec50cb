#!/usr/bin/env bash
# Every bundled example (examples/*.script) run through the command-line host
# of each build folder given, with 1, 2 and 8 threads; every file it writes
# (preview PNG, line art, saved document) compared byte for byte with the first
# run's. Exit 0 when every file is the same.
#
#   bench/preview_identity.sh BUILD_FOLDER... (e.g. /work/main/build-ci build-ci: an earlier build, then this one)
set -euo pipefail
[ $# -ge 1 ] || { sed -n '2,7p' "$0"; exit 2; }
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/preview-identity-XXXXXX")
trap 'rm -rf "$work"' EXIT
ln -s "$repo/examples" "$work/examples"
status=0
for script in "$repo"/examples/*.script; do
    name=$(basename "$script" .script)
    first=""
    for build in "$@"; do
        host=$(cd "$build" && pwd)/velmar-host
        for threads in 1 2 8; do
            rm -rf "$work/out" && mkdir "$work/out"
            (cd "$work" && OMP_NUM_THREADS=$threads "$host" "examples/$name.script" > host.log 2>&1) ||
                { cat "$work/host.log"; exit 1; }
            run="$work/$name-$(echo "$build" | tr / _)-$threads"
            mv "$work/out" "$run"
            if [ -z "$first" ]; then
                first=$run
                verdict="reference ($(ls "$run" | tr '\n' ' '))"
            elif diff -r -q "$first" "$run" > /dev/null; then
                verdict="same"
            else
                verdict="DIFFERENT"
                status=1
            fi
            printf '%-12s %s  %d threads  %s\n' "$name" "$build" "$threads" "$verdict"
        done
    done
done
exit $status
