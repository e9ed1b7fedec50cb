// Work in stages, each a number of independent units, run by the threads of one
// parallel region without barriers: threads claim units one after the other in
// stage order, and a unit starts only once every unit of the earlier stages is
// done. A thread the system holds back delays the others only while it holds a
// unit, not for having fallen behind: whoever runs takes the next unit, and a
// thread that has to wait sleeps after a short spin rather than keep a
// processor from the threads still working.
//
// Every unit is run exactly once, by one thread; which thread does not matter to
// the result when each unit writes only its own part of the planes.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

class StagedWork {
public:
    StagedWork() : starts_{0} {}
    StagedWork(const StagedWork&) = delete;
    StagedWork& operator=(const StagedWork&) = delete;

    // Appends a stage of `units` units (0 or more); answers its number.
    int32_t AddStage(int32_t units);
    int32_t Stages() const { return static_cast<int32_t>(starts_.size()) - 1; }
    int64_t Units() const { return starts_.back(); }

    // Run by every thread of the region (any number of them, the calling thread
    // alone too): work(stage, unit) for units taken until none is left.
    template <typename Work>
    void Run(Work&& work) {
        const int64_t total = Units();
        int32_t stage = 0;
        for (;;) {
            const int64_t unit = claimed_.fetch_add(1, std::memory_order_relaxed);
            if (unit >= total) return;
            while (starts_[static_cast<size_t>(stage) + 1] <= unit) ++stage;
            WaitUntilDone(starts_[static_cast<size_t>(stage)]);
            work(stage, static_cast<int32_t>(unit - starts_[static_cast<size_t>(stage)]));
            FinishUnit();
        }
    }

private:
    // Returns once `count` units are done, with their writes visible.
    void WaitUntilDone(int64_t count) const;
    // Counts a unit done and wakes the threads waiting for it.
    void FinishUnit();

    std::vector<int64_t> starts_;  // first unit of each stage, then the total
    std::atomic<int64_t> claimed_{0};
    std::atomic<int64_t> done_{0};
};
