// The size of the fitter's parallel regions.
#include <omp.h>

#include <algorithm>

#include "geometry/bezier_fit_steps.h"

int32_t FitThreadCount(int32_t m) {
    if (m < kFitParallelFrom) return 1;
    return std::clamp<int32_t>(omp_get_max_threads(), 1, kFitSlots);
}
