// An allocator for the engine's planes that can refuse a chosen allocation and
// checks that every block is released exactly once. Installed for the length of
// a scope.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "engine/plane_allocator.h"
#include "geometry/aligned_block.h"
#include "shell/result_codes.h"

namespace engine_test {

class PlaneAllocatorSpy {
public:
    PlaneAllocatorSpy() : saved_(g_planeAllocator) {
        active_ = this;
        g_planeAllocator = {Allocate, Release};
    }
    ~PlaneAllocatorSpy() {
        g_planeAllocator = saved_;
        active_ = nullptr;
    }
    PlaneAllocatorSpy(const PlaneAllocatorSpy&) = delete;
    PlaneAllocatorSpy& operator=(const PlaneAllocatorSpy&) = delete;

    // The allocation with this number (1 = the next one) fails; 0: none fails.
    void FailAllocation(int n) { failAt_ = n == 0 ? 0 : allocations_ + n; }

    int Allocations() const { return allocations_; }
    size_t LiveBlocks() const { return live_.size(); }
    int BadReleases() const { return badReleases_; }

private:
    static HostErr Allocate(uint64_t size, void** block, const char* label) {
        PlaneAllocatorSpy& spy = *active_;
        if (++spy.allocations_ == spy.failAt_) {
            *block = nullptr;
            return kErrAlignedAlloc;
        }
        const HostErr err = AllocAlignedBlock(size, block, label);
        if (*block) spy.live_.insert(*block);
        return err;
    }
    static void Release(void* block) {
        if (!block) return;
        PlaneAllocatorSpy& spy = *active_;
        if (spy.live_.erase(block) == 0) {
            ++spy.badReleases_;  // never allocated here, or released before
            return;
        }
        FreeAlignedBlock(block);
    }

    static inline PlaneAllocatorSpy* active_ = nullptr;
    PlaneAllocator saved_;
    int allocations_ = 0;
    int failAt_ = 0;
    int badReleases_ = 0;
    std::set<void*> live_;
};

}  // namespace engine_test
