// The counters and claims of a wavefront of strips.
#include "engine/strip_signals.h"

#include <cassert>

StripSignals::StripSignals(int32_t counters, int32_t strips)
    : counters_(std::make_unique<Counter[]>(static_cast<size_t>(counters))),
      claims_(std::make_unique<Counter[]>(static_cast<size_t>(strips))),
      strips_(strips) {
    // Zero counters are allowed; at least one strip is required.
    assert(counters >= 0 && strips >= 1);
}

void StripSignals::Raise(int32_t owner) {
    std::atomic<int32_t>& value = counters_[static_cast<size_t>(owner)].value;
    // A plain load and store rather than fetch_add, since only the owning strip ever writes its
    // counter.
    value.store(value.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    Move();
}

bool StripSignals::Claim(int32_t strip) {
    std::atomic<int32_t>& claim = claims_[static_cast<size_t>(strip)].value;
    // On success, the acquire pairs with Release's store, so the new holder sees the previous
    // holder's writes.
    return claim.load(std::memory_order_relaxed) == 0 && claim.exchange(1, std::memory_order_acquire) == 0;
}

void StripSignals::Release(int32_t strip) {
    claims_[static_cast<size_t>(strip)].value.store(0, std::memory_order_release);
}

void StripSignals::Finish() {
    finished_.fetch_add(1, std::memory_order_release);
    Move();
}

void StripSignals::Move() {
    moves_.fetch_add(1, std::memory_order_release);
    moves_.notify_all();
}

void StripSignals::AwaitMoves(int32_t seen, std::chrono::nanoseconds bound, StagedWork::SpinLedger& ledger) const {
    // Moves() must be read before checking for ready strips; this returns once a Raise or Finish
    // has bumped moves_ past that reading.
    StagedWork::AwaitCount(moves_, seen + 1, bound, ledger);
}
