// Lowers the pixels that pay for a thread for the length of a test, so that small
// planes run on as many threads as the test sets; and the bound that other
// programs set on the machine, which the engine's tests hold off
// (idle_machine_environment.cpp) so that each gets the team it asks for.
#pragma once

#include <cstdint>

#include "engine/work_threads.h"

namespace engine_test {

// The bound beside other programs while the engine's tests run: none.
constexpr int32_t kIdleMachineThreads = 1024;

class ScopedPixelsPerThread {
public:
    explicit ScopedPixelsPerThread(int64_t pixels) : saved_(g_pixelsPerThread) { g_pixelsPerThread = pixels; }
    ~ScopedPixelsPerThread() { g_pixelsPerThread = saved_; }
    ScopedPixelsPerThread(const ScopedPixelsPerThread&) = delete;
    ScopedPixelsPerThread& operator=(const ScopedPixelsPerThread&) = delete;

private:
    int64_t saved_;
};

}  // namespace engine_test
