// A busy machine for the benchmarks: while a BusyMachine lives, one thread per
// processor runs unrelated work (a small integer hash loop over a private
// buffer) at the lowest scheduling priority, so that a timed case competes for
// processors as it would beside other programs. The load is reproducible: it
// starts with the object and stops when the object is destroyed, whatever else
// runs on the machine.
//
//   { bench_support::BusyMachine busy; ... time something ... }
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace bench_support {

class BusyMachine {
public:
    // threads <= 0: one per processor.
    explicit BusyMachine(int threads = 0) {
        const unsigned count = threads > 0 ? static_cast<unsigned>(threads) : std::thread::hardware_concurrency();
        for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this, i] { Work(i); });
    }
    ~BusyMachine() {
        stop_.store(true, std::memory_order_relaxed);
        for (std::thread& t : workers_) t.join();
    }
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

    int Threads() const { return static_cast<int>(workers_.size()); }

private:
    void Work(unsigned seed) {
        // On Linux a thread's nice value is its own: lowest priority for this one.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
        std::vector<uint32_t> buffer(4096, seed);  // 16 KB: stays in the core's own cache
        uint32_t h = 2166136261u ^ seed;
        while (!stop_.load(std::memory_order_relaxed))
            for (uint32_t& v : buffer) {
                h = (h ^ v) * 16777619u;
                v = h;
            }
        sink_.fetch_add(h, std::memory_order_relaxed);
    }

    std::atomic<bool> stop_{false};
    std::atomic<uint32_t> sink_{0};
    std::vector<std::thread> workers_;
};

}  // namespace bench_support
