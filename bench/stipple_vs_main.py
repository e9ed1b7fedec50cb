#!/usr/bin/env python3
"""The stipple update of the benchmark page (bench/stipple_bench.cpp) with
main's build and this one, in turn, ROUNDS times: each round runs main's
BM_StippleUpdate and this build's BM_StippleUpdate/threads:T for each T, with
the 1-minute load average before each. Each program updates the page twice:
the first update makes the dots ("first"), the second takes them out and
makes them again, as a refresh of the art does ("refresh"). Prints every
time, the medians and this build's median as a share of main's ("vs_main",
below 1 when faster).

    python3 bench/stipple_vs_main.py MAIN_BUILD BUILD [ROUNDS]
    e.g. python3 bench/stipple_vs_main.py ../old/build-ci build-ci 5 (a build of an earlier commit)
(the builds' bench/bench_stipple_bench; the runtime's default wait policy).
"""
import json
import os
import statistics
import subprocess
import sys

THREADS = (1, 2, 8)
# The case's name ends so; builds since the update became faster than the
# benchmark's least time name its single iteration too.
ONE_UPDATE = "(/iterations:1)?/real_time"


def load():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def update_ms(program, case):
    """The first update's time and the refresh's."""
    env = {k: v for k, v in os.environ.items() if k != "OMP_WAIT_POLICY"}
    out = subprocess.run([program, "--benchmark_filter=^" + case + "$", "--benchmark_format=json",
                          "--benchmark_repetitions=2", "--benchmark_report_aggregates_only=false"],
                         capture_output=True, text=True, check=True, env=env).stdout
    runs = [b for b in json.loads(out)["benchmarks"] if b.get("run_type") == "iteration"]
    if len(runs) < 2 or runs[0]["iterations"] != 1:
        sys.exit("case " + case + " of " + program + " did not run once a repetition")
    return runs[0]["real_time"], runs[1]["real_time"]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main_bench, ours = (os.path.join(b, "bench", "bench_stipple_bench") for b in sys.argv[1:3])
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    times = {"main": []}
    times.update({t: [] for t in THREADS})
    loads = []
    for r in range(rounds):
        loads.append(load())
        times["main"].append(update_ms(main_bench, "BM_StippleUpdate" + ONE_UPDATE))
        for t in THREADS:
            times[t].append(update_ms(ours, "BM_StippleUpdate/threads:%d" % t + ONE_UPDATE))
        print("round %d  load %5.2f  first / refresh:  main %5.0f / %5.0f ms  " %
              ((r + 1, loads[-1]) + times["main"][-1]) +
              "  ".join("%d threads %5.0f / %5.0f ms" % ((t,) + times[t][-1]) for t in THREADS), flush=True)
    print("medians, load %.2f-%.2f:" % (min(loads), max(loads)))
    for which, name in ((0, "first"), (1, "refresh")):
        reference = statistics.median(x[which] for x in times["main"])
        print("  %-7s main %5.0f ms" % (name, reference) + "".join(
            "  %d threads %5.0f ms (vs_main %.2f)" % (t, statistics.median(x[which] for x in times[t]),
                                                     statistics.median(x[which] for x in times[t]) / reference)
            for t in THREADS))


if __name__ == "__main__":
    main()
