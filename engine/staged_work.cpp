// Stages of units: the stage list, the units' flags and the wait for earlier
// stages.
#include "engine/staged_work.h"

#include <immintrin.h>
#include <omp.h>

#include <algorithm>
#include <cassert>

namespace {

// Checks of the count between two readings of the clock while spinning.
constexpr int kChecksPerClockReading = 64;

// Until when waiting threads spin briefly, as steady-clock ticks: the last
// finding of a crowded machine plus kCrowdedFor.
std::atomic<std::chrono::steady_clock::rep> g_crowdedUntil{0};

}  // namespace

int32_t StagedWork::AddStage(int32_t units) {
    assert(units >= 0);
    // starts_ keeps running totals. Stages of 3 and then 5 units give {0, 3, 8}, so stage 1 owns
    // units 3 to 7 and Units() is 8.
    starts_.push_back(starts_.back() + units);
    // A deque grows without moving its elements, which the atomics could not survive.
    for (int32_t i = 0; i < units; ++i) taken_.emplace_back(0);
    return Stages() - 1;
}

StagedWork::Share StagedWork::HomeShare(int64_t units, int32_t thread, int32_t threads) {
    assert(threads >= 1 && thread >= 0 && thread < threads && units >= 0);
    // Example with 10 units and 3 threads: the shares are [0,3), [3,6) and [6,10). The floored
    // ends meet, so every unit falls in exactly one share.
    return {units * thread / threads, units * (thread + 1) / threads};
}

int32_t StagedWork::TeamThread() { return omp_get_thread_num(); }
int32_t StagedWork::TeamSize() { return omp_get_num_threads(); }

bool StagedWork::Take(int64_t unit) {
    std::atomic<uint8_t>& flag = taken_[static_cast<size_t>(unit)];
    // The relaxed load spares the exchange's write once the flag is set. Only the thread whose
    // exchange sees 0 runs the unit; ordering comes from done_.
    return flag.load(std::memory_order_relaxed) == 0 && flag.exchange(1, std::memory_order_relaxed) == 0;
}

std::chrono::nanoseconds StagedWork::SpinBound(int32_t threads) {
    return threads <= omp_get_num_procs() ? kLongSpin : kShortSpin;
}

void StagedWork::SpinLedger::Count(std::chrono::nanoseconds sinceLastReading) {
    spun += sinceLastReading;
    // A reading comes every kChecksPerClockReading pauses. A gap of kPreemptedGap or more counts
    // as time the processor ran something else.
    if (sinceLastReading >= kPreemptedGap) {
        ++preempted;
        lost += sinceLastReading;
    }
}

// Example: 1 ms spun with two preemptions losing 200 µs in all gives 5 · 200 ≥ 1000, so the
// machine is crowded.
bool StagedWork::SpinLedger::Crowded() const { return preempted >= 2 && 5 * lost >= spun; }

bool StagedWork::Crowded(std::chrono::steady_clock::time_point now) {
    // Compares raw steady-clock ticks, the same representation NoteCrowded stores.
    return now.time_since_epoch().count() < g_crowdedUntil.load(std::memory_order_relaxed);
}

void StagedWork::NoteCrowded(std::chrono::steady_clock::time_point now) {
    const auto until = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(kCrowdedFor);
    g_crowdedUntil.store(until.time_since_epoch().count(), std::memory_order_relaxed);
}

template <typename Count>
void StagedWork::AwaitCount(const std::atomic<Count>& value, Count count, std::chrono::nanoseconds bound,
                            SpinLedger& ledger) {
    // Returns without reading the clock when the count is already reached.
    if (value.load(std::memory_order_acquire) >= count) return;
    auto reading = std::chrono::steady_clock::now();
    const std::chrono::nanoseconds spin = Crowded(reading) ? std::min(bound, kShortSpin) : bound;
    const auto until = reading + spin;
    for (;;) {
        for (int check = 0; check < kChecksPerClockReading; ++check) {
            if (value.load(std::memory_order_acquire) >= count) return;
            _mm_pause();
        }
        const auto now = std::chrono::steady_clock::now();
        ledger.Count(now - reading);
        reading = now;
        // The bound is checked before the crowding test, so a spin that ends on time marks nothing
        // crowded.
        if (now >= until) break;
        if (ledger.Crowded()) {
            NoteCrowded(now);
            break;
        }
    }
    // Then asleep until the value moves, so that the processor goes to
    // whoever holds the work still running.
    for (Count seen = value.load(std::memory_order_acquire); seen < count;
         seen = value.load(std::memory_order_acquire))
        value.wait(seen, std::memory_order_acquire);
}

// Instantiated for the widths used: done_ has 64 bits and StripSignals' moves_ has 32.
template void StagedWork::AwaitCount(const std::atomic<int64_t>&, int64_t, std::chrono::nanoseconds, SpinLedger&);
template void StagedWork::AwaitCount(const std::atomic<int32_t>&, int32_t, std::chrono::nanoseconds, SpinLedger&);

void StagedWork::FinishUnit() {
    // The release pairs with AwaitCount's acquire loads. A thread waiting for done_ to reach a
    // stage's first unit therefore sees the writes of every earlier unit.
    done_.fetch_add(1, std::memory_order_release);
    done_.notify_all();
}
