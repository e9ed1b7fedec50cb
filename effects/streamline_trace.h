// Tracing the crests of the stripe pattern into polylines: seeds at the free
// crest pixels of the stripe image, each line followed both ways across the
// cells, stamped into the region mask so that later lines stop at it, and
// smoothed. Points are in cell coordinates; fine pixel (X, Y) is the cell
// point (X / 8, Y / 8).
#pragma once

#include <cstdint>
#include <functional>

#include "document/dyn_array.h"
#include "effects/streamline_cells.h"
#include "geometry/vec2.h"
#include "sdk/host_types.h"

// Region mask values.
inline constexpr uint8_t kRegionFree = 0;
inline constexpr uint8_t kRegionStamped = 1;
inline constexpr uint8_t kRegionOutside = 255;

// How one half of a trace ended.
enum TraceEnd : int32_t {
    kTraceLeft = 0,      // left the grid, met an outside pixel or reached the point limit
    kTraceStalled = 1,   // stopped moving
    kTraceBlocked = 2,   // weak crest or a stamped pixel: the end is extended
};

// The forward half of a trace stops after this many points of its own, the
// backward half once the whole line holds more than this many.
inline constexpr int32_t kTracePointLimit = 10000;

struct TraceResult {
    int32_t closed = 0;  // 1 when the forward half came back to its seed
    int32_t forwardEnd = kTraceLeft;
    int32_t backwardEnd = kTraceLeft;
};

// The phase grid and the fine mask a trace works on.
struct TraceGrid {
    const StreamlineCell* cells;
    int32_t h, l;
    uint8_t* mask;
    int32_t m, o;
};

// Follows the crest through the seed both ways into line (emptied first).
TraceResult TraceStreamline(const TraceGrid& grid, const Vec2& seed, Vec2Array& line);

// Drops the last point of a line of more than one point, then adds up to two
// points (1 and then 0.5 cell on) that follow the pattern past the end, as
// long as the lines' direction does not turn by more than about 63 degrees.
void ExtendLineEnd(Vec2Array& line, int32_t sign, const StreamlineCell* cells, int32_t h, int32_t l);

// Writes value into the fine pixels within about one pixel of p.
void StampPoint(uint8_t* mask, int32_t m, int32_t o, const Vec2& p, uint8_t value);
// Stamps every point of the line, and points every 0.3 cell between them.
void StampPolyline(const Vec2Array& line, uint8_t* mask, int32_t m, int32_t o);

// passes rounds of corner-cutting on the inner points where the line bends by
// more than about 2.9 degrees; lines of fewer than 5 points stay as they are.
void SmoothPolyline(Vec2Array& line, int32_t passes);

// Receives each line worth writing (more than 4 points, smoothed); a non-zero
// answer ends the tracing with it.
using StreamlineSink = std::function<HostErr(const Vec2* points, int32_t count)>;

// Called before the seeds of a row are looked for, with the last row of the
// image the look reads: the rows up to it must be rendered by then.
using StripeRowsNeeded = std::function<void(int32_t lastRow)>;

// Seeds a line at every free crest pixel of the image (m x o, row-major),
// rows in turn, and gives each traced line of more than 4 points to the sink.
// Answers the sink's first failure, else 0.
HostErr TraceStreamlines(const TraceGrid& grid, const float* image, const StreamlineSink& sink,
                         const StripeRowsNeeded& rowsNeeded = nullptr);
