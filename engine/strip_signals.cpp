// The counters of a wavefront: raise, spin, sleep.
#include "engine/strip_signals.h"

#include <immintrin.h>

namespace {

// Checks of a counter before a waiting thread goes to sleep, about 40 us: a
// strip usually waits for its neighbour's last few microseconds of a band, and
// waking a sleeper costs more here.
constexpr int kStripSpins = 2048;

}  // namespace

StripSignals::StripSignals(int32_t counters) : counters_(std::make_unique<Counter[]>(static_cast<size_t>(counters))) {}

void StripSignals::Raise(int32_t owner) {
    std::atomic<int32_t>& value = counters_[static_cast<size_t>(owner)].value;
    value.store(value.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    value.notify_all();
}

void StripSignals::WaitFor(int32_t owner, int32_t count) const {
    const std::atomic<int32_t>& value = counters_[static_cast<size_t>(owner)].value;
    for (int spin = 0; spin < kStripSpins; ++spin) {
        if (value.load(std::memory_order_acquire) >= count) return;
        _mm_pause();
    }
    for (int32_t seen = value.load(std::memory_order_acquire); seen < count;
         seen = value.load(std::memory_order_acquire))
        value.wait(seen, std::memory_order_acquire);
}
