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
// processor from a thread still working; so does every thread of a team once
// one of them finds, while spinning, that the system keeps running other work
// on its processor: the machine has more threads ready to run than processors,
// and a spinning thread would only take turns from the threads still working.
// The finding holds for the whole process for a while, since it outlasts a run.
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
        const std::chrono::nanoseconds bound = SpinBound(threads);
        SpinLedger ledger;
        for (int32_t stage = 0; stage < Stages(); ++stage) {
            const int64_t first = starts_[static_cast<size_t>(stage)];
            const int64_t units = starts_[static_cast<size_t>(stage) + 1] - first;
            if (units == 0) continue;
            const Share home = HomeShare(units, thread, threads);
            // The home block, then the rest of the stage from the block's end on.
            for (int64_t i = 0; i < units; ++i) {
                const int64_t unit = (home.begin + i) % units;
                if (!Take(first + unit)) continue;
                WaitUntilDone(first, bound, ledger);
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

    // What one thread has seen of its own spinning in a run: how long it spun,
    // and how often and for how long in all the clock moved on by
    // kPreemptedGap or more between two of its readings, far more than the
    // pauses between them take, because the system ran something else on its
    // processor meanwhile. Preempted twice or more, having lost at least a
    // fifth of its spinning that way, it finds the machine crowded: work of
    // lower priority takes a spinning thread's processor seldom and briefly.
    struct SpinLedger {
        std::chrono::nanoseconds spun{0}, lost{0};
        int32_t preempted = 0;
        void Count(std::chrono::nanoseconds sinceLastReading);
        bool Crowded() const;
    };
    static constexpr std::chrono::nanoseconds kPreemptedGap = std::chrono::microseconds(100);
    // Once a thread finds the machine crowded, every waiting thread of the
    // process spins for kShortSpin only, for kCrowdedFor; then they try the
    // long spin again.
    static constexpr std::chrono::nanoseconds kCrowdedFor = std::chrono::seconds(10);
    static bool Crowded(std::chrono::steady_clock::time_point now);
    static void NoteCrowded(std::chrono::steady_clock::time_point now);

    // Returns once `value` has reached `count`, with the writes published before
    // it got there visible: spins for up to `bound` (kShortSpin once the machine
    // is found crowded), keeping the thread's ledger, then sleeps until the
    // value moves. Whoever moves it notifies its waiters. For counts of 64
    // and of 32 bits (the system's own wait word: a notify with nobody asleep
    // then costs a read).
    template <typename Count>
    static void AwaitCount(const std::atomic<Count>& value, Count count, std::chrono::nanoseconds bound,
                           SpinLedger& ledger);

private:
    static int32_t TeamThread();
    static int32_t TeamSize();
    // Marks unit `unit` (counted over all stages) taken; false when another
    // thread took it first.
    bool Take(int64_t unit);
    // Returns once `count` units are done, with their writes visible.
    void WaitUntilDone(int64_t count, std::chrono::nanoseconds bound, SpinLedger& ledger) {
        AwaitCount(done_, count, bound, ledger);
    }
    // Counts a unit done and wakes the threads waiting for it.
    void FinishUnit();

    std::vector<int64_t> starts_;  // first unit of each stage, then the total
    std::deque<std::atomic<uint8_t>> taken_;  // one flag per unit
    std::atomic<int64_t> done_{0};
};
