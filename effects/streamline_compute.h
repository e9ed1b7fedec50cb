// The streamline generator: from the direction field and the guides to the
// lines in a streamline art's result group.
#pragma once

#include <chrono>
#include <cstdint>

#include "effects/streamline_cells.h"
#include "effects/streamline_field.h"
#include "effects/streamline_params.h"
#include "effects/streamline_threads.h"
#include "geometry/matrix.h"
#include "sdk/host_types.h"

// Seconds spent in each phase of the last ComputeStreamlines, filled while
// gStreamlinePhaseTimes points at one (the benchmark sets it).
struct StreamlinePhaseTimes {
    double field = 0;       // reading the edit group, the direction field, cell set-up and start phases
    double relaxation = 0;  // couplings, relaxation and prolongation of the phases
    double region = 0;      // the region mask
    double drawing = 0;     // the stripe image, tracing, fitting and writing, side by side
    // Of the drawing, in seconds of the threads that did it:
    double stripes = 0;     // the stripe image
    double tracing = 0;     // following the crests, on the calling thread (with its waits for rows and fits)
    double fitting = 0;     // fitting the paths
    double tracedAhead = 0; // tracing ahead of the calling thread, on the other threads
    double output = 0;      // moving the lines into place and cutting them by the shapes
    int64_t lines = 0;      // lines written
    int64_t takenAhead = 0; // lines taken as traced ahead
    int64_t retraced = 0;   // lines traced ahead that had to be traced again
};
extern StreamlinePhaseTimes* gStreamlinePhaseTimes;


// Adds the seconds since `from` to the phase while gStreamlinePhaseTimes is
// set, and restarts the clock.
using StreamlineClock = std::chrono::steady_clock;
void LapStreamlinePhase(double StreamlinePhaseTimes::*phase, StreamlineClock::time_point& from);

// The cells' wave vectors from the direction field, turned by the rotation and
// by the vibration mask weighted by the image's darkness (only for a positive
// amplitude); all other fields zero.
void InitStreamlineCells(StreamlineCell* cells, const StreamlineGrid& grid, const StreamlineDirectionField& field,
                         HostArt image, const StreamlineParams& params);

// Sets the phases of the cells a fixed guide passes so that a crest runs
// along it, and pins them; toCell maps document points to cell coordinates.
void PinPhaseAlongPath(HostArt guide, StreamlineCell* cells, int32_t h, int32_t l, const Matrix& toCell);

// Empties the result group and fills it with the lines: answers 0 or the
// first failure of writing a line. A grid of more than kMaxStreamlineCells
// cells ('!MEM') or a work block that cannot be had (the host's code) is
// answered before the result group is touched: it keeps the lines it had.
HostErr ComputeStreamlines(const StreamlineDirectionField& field, const HostArt* guides, int32_t guideCount,
                           HostArt image, HostArt resultGroup, const StreamlineParams& params,
                           const HostPathStyle& style);
