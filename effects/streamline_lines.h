// The last stage of a streamline update, its stripe image, tracing and
// fitting side by side: the calling thread traces the lines row by row of
// the image as soon as the rows it looks at are rendered, and writes each
// fitted line into the result group in tracing order; the other threads
// render the image's bands ahead of it, trace lines ahead of it from the
// crests that start in the rows below it, and fit the lines it has traced.
// A line traced ahead is taken only when its seed comes and the mask still
// holds every pixel it read, so the lines are those of one thread.
#pragma once

#include <cstdint>

#include "effects/streamline_trace.h"
#include "sdk/host_types.h"

// The work of the stage, in seconds summed over the threads that did it.
struct StreamlineStageTimes {
    double stripes = 0;  // rendering the stripe image
    double tracing = 0;  // the calling thread's tracing, its waits for rows and fits included
    double fitting = 0;  // fitting the lines
    double tracedAhead = 0;  // the other threads' tracing ahead of the calling thread
    int64_t lines = 0;       // lines written
    int64_t takenAhead = 0;  // lines the calling thread took as traced ahead
    int64_t retraced = 0;    // lines traced ahead that the mask no longer allowed
};

// Renders the stripe image (grid.m x grid.o floats) of the grid's cells,
// traces its lines through the grid's mask and writes each line of more than
// 4 points, smoothed and fitted, as a new path at the top of the result group
// with the style, with `threads` threads (at least 1). The lines, their order
// and the image do not depend on the threads. Answers the first failure of
// writing a line (the lines before it stay, none after it is written), else 0.
HostErr DrawStreamlines(const TraceGrid& grid, float* image, HostArt resultGroup, const HostPathStyle& style,
                        int32_t threads, StreamlineStageTimes& times);
