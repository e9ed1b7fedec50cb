#include "effects/streamline_threads.h"

#include <algorithm>

#include "engine/work_threads.h"

int32_t gStreamlineThreads = 0;

namespace {
constexpr int32_t kMaxStreamlineThreads = 8;
}

int32_t StreamlineThreads() {
    if (gStreamlineThreads > 0) return gStreamlineThreads;
    // No more than the preview would take beside the other programs running.
    return std::clamp(AllowedWorkThreads(), 1, kMaxStreamlineThreads);
}
