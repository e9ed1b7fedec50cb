// Stages of units: the stage list, the claim order and the waits for what a unit
// needs.
#include "engine/staged_work.h"

#include <immintrin.h>

#include <algorithm>
#include <cassert>

namespace {

// Checks of the count before a waiting thread goes to sleep: a short wait (the
// last units of a stage finishing elsewhere) ends spinning.
constexpr int kSpins = 256;

}  // namespace

int32_t StagedWork::AddStage(int32_t units, Start start) {
    assert(units >= 0 && order_.empty());
    starts_.push_back(starts_.back() + units);
    following_.push_back(start == Start::kFollowing ? 1 : 0);
    return Stages() - 1;
}

void StagedWork::SetOrder(std::vector<int64_t> order) {
    assert(static_cast<int64_t>(order.size()) == Units());
    order_ = std::move(order);
}

void StagedWork::Prepare() {
    const size_t units = static_cast<size_t>(Units()), stages = static_cast<size_t>(Stages());
    unitDone_ = std::make_unique<std::atomic<uint8_t>[]>(units);
    stageDone_ = std::make_unique<std::atomic<int32_t>[]>(stages);
    knownFirst_ = std::make_unique<std::atomic<int32_t>[]>(stages);
    for (size_t i = 0; i < units; ++i) unitDone_[i].store(0, std::memory_order_relaxed);
    for (size_t i = 0; i < stages; ++i) {
        stageDone_[i].store(0, std::memory_order_relaxed);
        knownFirst_[i].store(0, std::memory_order_relaxed);
    }
}

int32_t StagedWork::StageOf(int64_t number) const {
    // The last stage whose first unit is at or before `number`, skipping empty ones.
    const auto next = std::upper_bound(starts_.begin(), starts_.end() - 1, number);
    return static_cast<int32_t>(next - starts_.begin()) - 1;
}

template <typename Ready>
void StagedWork::WaitUntil(Ready&& ready) const {
    for (int spin = 0; spin < kSpins; ++spin) {
        if (ready()) return;
        _mm_pause();
    }
    // Then asleep until a unit is done, so that the processor goes to whoever
    // holds the units still running.
    for (;;) {
        const int64_t seen = done_.load(std::memory_order_acquire);
        if (ready()) return;
        done_.wait(seen, std::memory_order_acquire);
    }
}

void StagedWork::WaitForEarlierStages(int32_t stage) const {
    WaitUntil([&] {
        for (int32_t s = 0; s < stage; ++s)
            if (stageDone_[static_cast<size_t>(s)].load(std::memory_order_acquire) < StageUnits(s)) return false;
        return true;
    });
}

void StagedWork::WaitFor(int32_t stage, int32_t unit) const {
    assert(stage >= 0 && stage < Stages() && unit >= 0 && unit < StageUnits(stage));
    const std::atomic<uint8_t>& done = unitDone_[static_cast<size_t>(UnitNumber(stage, unit))];
    WaitUntil([&] { return done.load(std::memory_order_acquire) != 0; });
}

void StagedWork::WaitForFirst(int32_t stage, int32_t count) const {
    assert(stage >= 0 && stage < Stages() && count <= StageUnits(stage));
    std::atomic<int32_t>& known = knownFirst_[static_cast<size_t>(stage)];
    const std::atomic<uint8_t>* const done = &unitDone_[static_cast<size_t>(UnitNumber(stage, 0))];
    WaitUntil([&] {
        int32_t first = known.load(std::memory_order_acquire);
        if (first >= count) return true;
        while (first < count && done[first].load(std::memory_order_acquire)) ++first;
        // Raise the hint for the next waiter; a smaller value never replaces it.
        int32_t seen = known.load(std::memory_order_relaxed);
        while (seen < first && !known.compare_exchange_weak(seen, first, std::memory_order_release,
                                                            std::memory_order_relaxed)) {
        }
        return first >= count;
    });
}

void StagedWork::FinishUnit(int64_t number, int32_t stage) {
    unitDone_[static_cast<size_t>(number)].store(1, std::memory_order_release);
    stageDone_[static_cast<size_t>(stage)].fetch_add(1, std::memory_order_release);
    done_.fetch_add(1, std::memory_order_release);
    done_.notify_all();
}
