// The threads a streamline update works with.
#pragma once

#include <cstdint>

// The threads of an update: 0 (what the runtime offers, OMP_NUM_THREADS or
// the processors, no more than other programs leave idle, at most 8) unless a benchmark or a test sets another count;
// the lines do not depend on it.
extern int32_t gStreamlineThreads;

// gStreamlineThreads when it is above 0, else AllowedWorkThreads(), at most
// 8; at least 1.
int32_t StreamlineThreads();
