// Timing two implementations of one job side by side in one benchmark case:
// they run in turn, a few times each, and the case reports the median time of
// each, their ratio, and the machine's load average when the case began, so
// that every figure can be read against the load it was measured under.
//
//   SideBySide(state, [&] { ours(); }, [&] { peer(); });
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench_support {

// The 1-minute load average (/proc/loadavg), or -1 when it cannot be read.
inline double LoadAverage() {
    double load = -1.0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = -1.0;
        std::fclose(f);
    }
    return load;
}

template <typename Job>
double Milliseconds(Job&& job) {
    const auto start = std::chrono::steady_clock::now();
    job();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Runs ours and the yardstick in turn, `rounds` times each after one warm-up of
// each; the case's time is ours (manual time), counters: ours_ms, peer_ms,
// ratio = ours / peer (below 1: ours is faster), load.
template <typename Ours, typename Peer>
void SideBySide(benchmark::State& state, Ours&& ours, Peer&& peer, int rounds = 5) {
    const double load = LoadAverage();
    std::vector<double> a, b;
    ours();
    peer();
    for (auto _ : state) {
        a.clear();
        b.clear();
        for (int i = 0; i < rounds; ++i) {
            a.push_back(Milliseconds(ours));
            b.push_back(Milliseconds(peer));
        }
        state.SetIterationTime(Median(a) / 1000.0);
    }
    state.counters["ours_ms"] = Median(a);
    state.counters["peer_ms"] = Median(b);
    state.counters["ratio"] = Median(b) > 0 ? Median(a) / Median(b) : 0.0;
    state.counters["load"] = load;
}

// Ours alone, when the peer was not built in: the case's time and ours_ms as
// SideBySide gives them, no ratio, and a label naming what is missing.
template <typename Ours>
void OursAlone(benchmark::State& state, Ours&& ours, const char* peerName, int rounds = 5) {
    state.SetLabel(std::string(peerName) + " not built in: ours alone (scripts/bench.sh installs the peers)");
    SideBySide(state, ours, [] {}, rounds);
    state.counters.erase("ratio");
    state.counters.erase("peer_ms");
}

}  // namespace bench_support
