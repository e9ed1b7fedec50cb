// Stages of units: the stage list, the units' flags and the wait for earlier
// stages.
#include "engine/staged_work.h"

#include <immintrin.h>
#include <omp.h>

#include <cassert>

namespace {

// Checks of the count before a waiting thread goes to sleep: a short wait (the
// last units of a stage finishing elsewhere) ends spinning.
constexpr int kSpins = 256;

}  // namespace

int32_t StagedWork::AddStage(int32_t units) {
    assert(units >= 0);
    starts_.push_back(starts_.back() + units);
    for (int32_t i = 0; i < units; ++i) taken_.emplace_back(0);
    return Stages() - 1;
}

StagedWork::Share StagedWork::HomeShare(int64_t units, int32_t thread, int32_t threads) {
    assert(threads >= 1 && thread >= 0 && thread < threads && units >= 0);
    return {units * thread / threads, units * (thread + 1) / threads};
}

int32_t StagedWork::TeamThread() { return omp_get_thread_num(); }
int32_t StagedWork::TeamSize() { return omp_get_num_threads(); }

bool StagedWork::Take(int64_t unit) {
    std::atomic<uint8_t>& flag = taken_[static_cast<size_t>(unit)];
    return flag.load(std::memory_order_relaxed) == 0 && flag.exchange(1, std::memory_order_relaxed) == 0;
}

void StagedWork::WaitUntilDone(int64_t count) const {
    for (int spin = 0; spin < kSpins; ++spin) {
        if (done_.load(std::memory_order_acquire) >= count) return;
        _mm_pause();
    }
    // Then asleep until a unit is done, so that the processor goes to whoever
    // holds the units still running.
    for (int64_t seen = done_.load(std::memory_order_acquire); seen < count;
         seen = done_.load(std::memory_order_acquire))
        done_.wait(seen, std::memory_order_acquire);
}

void StagedWork::FinishUnit() {
    done_.fetch_add(1, std::memory_order_release);
    done_.notify_all();
}
