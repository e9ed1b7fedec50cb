// Lowers the pixels that pay for a thread for the length of a test, so that small
// planes run on as many threads as the test sets.
#pragma once

#include <cstdint>

#include "engine/work_threads.h"

namespace engine_test {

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
