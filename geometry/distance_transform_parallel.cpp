// The distance transform entered through a parallel region. The sweeps depend on
// each other row by row, so one thread runs them in order and the result equals
// the serial transform whatever the number of threads. The region is of that one
// thread: more would only wait at its end, spinning on a busy machine.
#include <cassert>

#include "geometry/distance_transform_sweeps.h"
#include "geometry/distance_transform.h"

void DistanceTransformParallel(DistanceCell* grid, const IntRect& rect, int32_t stride) {
    if (IntRect::IsEmpty(rect)) return;
    assert(grid && rect.left >= 0 && rect.top >= 0 && rect.right <= stride);
#pragma omp parallel num_threads(1) default(none) shared(grid, rect, stride)
    {
        // The forward sweep ends before the backward sweep starts.
#pragma omp single
        {
            distance_sweeps::Forward(grid, rect, stride);
            distance_sweeps::Backward(grid, rect, stride);
        }
    }
}
