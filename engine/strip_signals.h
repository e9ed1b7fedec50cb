// How the threads of a region share a wavefront of strips: counters that each
// strip raises when it has done a piece of work that another strip goes on
// from, and claims by which any thread takes any strip whose next piece is
// ready. Raising publishes the strip's writes (release); a thread that has seen
// a count reached (acquire) sees them. A strip is run by one thread at a time,
// and a claim sees what the strip's last holder wrote. A thread with no ready
// strip waits for the next raise (spinning briefly, then asleep, as the staged
// work waits: engine/staged_work.h), so that a thread the system holds back
// gets the processor of those waiting for it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/staged_work.h"

class StripSignals {
public:
    StripSignals(int32_t counters, int32_t strips);

    // Adds one to counter `owner`; only the strip owning it raises it.
    void Raise(int32_t owner);
    // Whether counter `owner` has reached `count`.
    bool Reached(int32_t owner, int32_t count) const {
        return counters_[static_cast<size_t>(owner)].value.load(std::memory_order_acquire) >= count;
    }

    // True when this thread now holds strip `strip`, which nobody else held;
    // Release lets it go again. A finished strip is never let go.
    bool Claim(int32_t strip);
    void Release(int32_t strip);
    // Notes a held strip finished; true once every strip is.
    void Finish();
    bool AllFinished() const { return finished_.load(std::memory_order_acquire) == strips_; }

    // Raises and finishes so far; AwaitMoves returns once there are more than
    // `seen`.
    int32_t Moves() const { return moves_.load(std::memory_order_acquire); }
    void AwaitMoves(int32_t seen, std::chrono::nanoseconds bound, StagedWork::SpinLedger& ledger) const;

private:
    void Move();

    // One per cache line: a raise or claim moves no other strip's line.
    struct alignas(64) Counter {
        std::atomic<int32_t> value{0};
    };
    std::unique_ptr<Counter[]> counters_;
    std::unique_ptr<Counter[]> claims_;
    const int32_t strips_;
    alignas(64) std::atomic<int32_t> finished_{0};
    // 32 bits, the system's wait word: a raise with nobody asleep costs no call.
    // A solve's raises stay far below its range.
    alignas(64) std::atomic<int32_t> moves_{0};
};
