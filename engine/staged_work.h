// Work in stages, each a number of independent units, run by the threads of one
// parallel region without barriers: a unit starts only once every unit of the
// earlier stages is done. Each thread of a team of n has a home share of every
// stage, the k-th of n contiguous blocks of its units, and takes those first, so
// that a thread works on the same part of the planes stage after stage and
// finds its rows still in its own cache; then it takes whatever units of the
// stage nobody has taken yet. A thread the system holds back delays the others
// only while it holds a unit: its home units go to whoever comes first. A
// thread that has to wait spins, for up to kLongSpin while the team has no more
// threads than the machine has processors, and only then sleeps: on a machine
// busy with other work a thread that falls asleep between stages gives its
// processor away and waits for a scheduler slice when woken, stage after stage.
// A team larger than the machine spins only briefly, so as not to keep a
// processor from a thread still working.
//
// Every unit is run exactly once, by one thread; which thread does not matter to
// the result when each unit writes only its own part of the planes.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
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
    // alone too), as thread `thread` of a team of `threads`: work(stage, unit)
    // for units taken until none is left. The short form takes the thread's
    // place in the enclosing OpenMP team.
    template <typename Work>
    void Run(int32_t thread, int32_t threads, Work&& work) {
        const std::chrono::nanoseconds spin = SpinBound(threads);
        for (int32_t stage = 0; stage < Stages(); ++stage) {
            const int64_t first = starts_[static_cast<size_t>(stage)];
            const int64_t units = starts_[static_cast<size_t>(stage) + 1] - first;
            if (units == 0) continue;
            const Share home = HomeShare(units, thread, threads);
            // The home block, then the rest of the stage from the block's end on.
            for (int64_t i = 0; i < units; ++i) {
                const int64_t unit = (home.begin + i) % units;
                if (!Take(first + unit)) continue;
                WaitUntilDone(first, spin);
                work(stage, static_cast<int32_t>(unit));
                FinishUnit();
            }
        }
    }
    template <typename Work>
    void Run(Work&& work) {
        Run(TeamThread(), TeamSize(), work);
    }

    // Units [begin, end) of a stage of `units` that thread `thread` of `threads`
    // takes first.
    struct Share {
        int64_t begin;
        int64_t end;
    };
    static Share HomeShare(int64_t units, int32_t thread, int32_t threads);

    // How long a waiting thread of a team of `threads` spins before it sleeps:
    // kLongSpin while the team fits the machine's processors, else kShortSpin.
    static constexpr std::chrono::nanoseconds kLongSpin = std::chrono::milliseconds(20);
    static constexpr std::chrono::nanoseconds kShortSpin = std::chrono::microseconds(5);
    static std::chrono::nanoseconds SpinBound(int32_t threads);

private:
    static int32_t TeamThread();
    static int32_t TeamSize();
    // Marks unit `unit` (counted over all stages) taken; false when another
    // thread took it first.
    bool Take(int64_t unit);
    // Returns once `count` units are done, with their writes visible; spins
    // for up to `spin` first.
    void WaitUntilDone(int64_t count, std::chrono::nanoseconds spin) const;
    // Counts a unit done and wakes the threads waiting for it.
    void FinishUnit();

    std::vector<int64_t> starts_;  // first unit of each stage, then the total
    std::deque<std::atomic<uint8_t>> taken_;  // one flag per unit
    std::atomic<int64_t> done_{0};
};
