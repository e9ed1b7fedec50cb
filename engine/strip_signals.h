// Counters that the threads of a wavefront raise and wait on: each thread owns
// one and raises it when it has done a piece of work that another thread goes
// on from. Raising publishes the thread's writes (release); a thread that has
// seen a count reached (acquire) sees them. A waiting thread spins briefly,
// then sleeps until the count moves, so that a thread the system holds back gets
// the processor of those waiting for it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

class StripSignals {
public:
    explicit StripSignals(int32_t counters);

    // Adds one to counter `owner`; only its owner raises it.
    void Raise(int32_t owner);
    // Returns once counter `owner` has reached `count`.
    void WaitFor(int32_t owner, int32_t count) const;

private:
    // One per cache line: a raise moves no other thread's counter.
    struct alignas(64) Counter {
        std::atomic<int32_t> value{0};
    };
    std::unique_ptr<Counter[]> counters_;
};
