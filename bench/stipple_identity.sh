#!/usr/bin/env bash
# The stipple dots of the benchmark's page (bench/tools/make_stipple_page.py)
# made through the command-line host of each build folder given, with 1, 2 and
# 8 threads, each saved document compared byte for byte with the first one.
# Prints each run's time. Exit 0 when every file is the same.
#
#   bench/stipple_identity.sh BUILD_FOLDER... (e.g. ../old/build-ci build-ci: a build of an earlier commit, then this one)
set -euo pipefail
[ $# -ge 1 ] || { sed -n '2,7p' "$0"; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/stipple-identity-XXXXXX")
trap 'rm -rf "$work"' EXIT
python3 "$here/tools/make_stipple_page.py" "$work/page.json"
cat > "$work/page.script" <<'SCRIPT'
open page.json
start
select Original/0
flyout 101
dialog "type 4 2, ok"
flyout 102
select Stipple/0
flyout-command 134
save dots.json
shutdown
SCRIPT
first=""
status=0
for build in "$@"; do
    host=$(cd "$build" && pwd)/velmar-host
    for threads in 1 2 8; do
        start=$(date +%s.%N)
        (cd "$work" && OMP_NUM_THREADS=$threads "$host" page.script > host.log 2>&1) || { cat "$work/host.log"; exit 1; }
        seconds=$(echo "$(date +%s.%N) - $start" | bc)
        saved="$work/dots-$(echo "$build" | tr / _)-$threads.json"
        mv "$work/dots.json" "$saved"
        dots=$(grep -c '"\[\.\]"' "$saved" || true)
        if [ -z "$first" ]; then
            first=$saved
            verdict="reference"
        elif cmp -s "$first" "$saved"; then
            verdict="same"
        else
            verdict="DIFFERENT"
            status=1
        fi
        printf '%s  %d threads  %6.2f s  %d dots  %s\n' "$build" "$threads" "$seconds" "$dots" "$verdict"
    done
done
exit $status
