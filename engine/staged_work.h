// Work in stages, each a number of independent units, run by the threads of one
// parallel region without barriers: threads claim units one after the other, and
// a unit starts only once the units it needs are done. A thread the system holds
// back delays the others only while it holds a unit, not for having fallen
// behind: whoever runs takes the next unit, and a thread that has to wait sleeps
// after a short spin rather than keep a processor from the threads still working.
//
// By default a unit needs every unit of the earlier stages, and units are
// claimed stage by stage. A stage added as following needs nothing by itself:
// its units name what they need (WaitFor, WaitForFirst) as they run, so that a
// stage can follow the one before part by part, a wavefront rather than a stage
// at a time. The claim order may then interleave the stages (SetOrder); it must
// put every unit after the units it waits for, which is what keeps the threads
// from waiting on each other in a circle.
//
// Every unit is run exactly once, by one thread; which thread does not matter to
// the result when each unit writes only its own part of the planes.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class StagedWork {
public:
    // Whether a stage's units wait for every unit of the earlier stages, or only
    // for what they name.
    enum class Start { kAfterEarlierStages, kFollowing };

    StagedWork() : starts_{0} {}
    StagedWork(const StagedWork&) = delete;
    StagedWork& operator=(const StagedWork&) = delete;

    // Appends a stage of `units` units (0 or more); answers its number. Stages are
    // added before the order is set and the work runs.
    int32_t AddStage(int32_t units, Start start = Start::kAfterEarlierStages);
    int32_t Stages() const { return static_cast<int32_t>(starts_.size()) - 1; }
    int64_t Units() const { return starts_.back(); }
    int32_t StageUnits(int32_t stage) const {
        return static_cast<int32_t>(starts_[static_cast<size_t>(stage) + 1] - starts_[static_cast<size_t>(stage)]);
    }
    // The unit's number over all stages (stage by stage), as SetOrder takes it.
    int64_t UnitNumber(int32_t stage, int32_t unit) const { return starts_[static_cast<size_t>(stage)] + unit; }

    // The order in which units are claimed: every unit's number once. Without
    // it, stage by stage.
    void SetOrder(std::vector<int64_t> order);

    // Run by every thread of the region (any number of them, the calling thread
    // alone too): work(stage, unit) for units taken until none is left.
    template <typename Work>
    void Run(Work&& work) {
        std::call_once(prepared_, [this] { Prepare(); });
        const int64_t total = Units();
        for (;;) {
            const int64_t claim = claimed_.fetch_add(1, std::memory_order_relaxed);
            if (claim >= total) return;
            const int64_t number = order_.empty() ? claim : order_[static_cast<size_t>(claim)];
            const int32_t stage = StageOf(number);
            if (!following_[static_cast<size_t>(stage)]) WaitForEarlierStages(stage);
            const int32_t unit = static_cast<int32_t>(number - starts_[static_cast<size_t>(stage)]);
            work(stage, unit);
            FinishUnit(number, stage);
        }
    }

    // Inside a unit's work: return once unit `unit` of `stage`, or units
    // 0 .. count - 1 of `stage`, are done, with their writes visible. Only units
    // claimed before the waiting one may be named.
    void WaitFor(int32_t stage, int32_t unit) const;
    void WaitForFirst(int32_t stage, int32_t count) const;

private:
    // The per-unit and per-stage counts, made once before the first claim.
    void Prepare();
    int32_t StageOf(int64_t number) const;
    void WaitForEarlierStages(int32_t stage) const;
    // Counts a unit done and wakes the threads waiting for it.
    void FinishUnit(int64_t number, int32_t stage);
    // Returns once `ready()` answers true, spinning a little and then asleep until
    // a unit is done.
    template <typename Ready>
    void WaitUntil(Ready&& ready) const;

    std::vector<int64_t> starts_;  // first unit of each stage, then the total
    std::vector<uint8_t> following_;
    std::vector<int64_t> order_;
    std::unique_ptr<std::atomic<uint8_t>[]> unitDone_;
    std::unique_ptr<std::atomic<int32_t>[]> stageDone_;  // units done, per stage
    // Per stage, a count of leading units known done (a hint for WaitForFirst).
    std::unique_ptr<std::atomic<int32_t>[]> knownFirst_;
    std::once_flag prepared_;
    std::atomic<int64_t> claimed_{0};
    std::atomic<int64_t> done_{0};
};
