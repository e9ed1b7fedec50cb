#include "effects/streamline_threads.h"

#include <omp.h>

#include <algorithm>

int32_t gStreamlineThreads = 0;

namespace {
constexpr int32_t kMaxStreamlineThreads = 8;
}

int32_t StreamlineThreads() {
    if (gStreamlineThreads > 0) return gStreamlineThreads;
    return std::clamp(omp_get_max_threads(), 1, kMaxStreamlineThreads);
}
