// Tracing the crests of the stripe pattern into polylines: seeds at the free
// crest pixels of the stripe image, each line followed both ways across the
// cells, stamped into the region mask so that later lines stop at it, and
// smoothed. Points are in cell coordinates; fine pixel (X, Y) is the cell
// point (X / 8, Y / 8).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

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

// What a trace read of the mask, to tell later whether tracing from the same
// seed would give the same line: a trace depends on the mask only through
// these pixels. A trace whose line climbs above `highest` (cell y) gives up.
struct TraceLog {
    std::vector<int64_t> pixels;
    std::vector<uint8_t> values;
    double highest = 0;
    bool gaveUp = false;

    void Clear(double top) {
        pixels.clear();
        values.clear();
        highest = top;
        gaveUp = false;
    }
    // Whether the mask still holds what the trace read.
    bool StillHolds(const uint8_t* mask) const;
};

// The phase grid and the fine mask a trace works on. The mask is read and
// written a byte at a time through atomic accesses, so that other threads
// may trace ahead of the thread that stamps it; `log`, when set, records
// what a trace read.
struct TraceGrid {
    const StreamlineCell* cells;
    int32_t h, l;
    uint8_t* mask;
    int32_t m, o;
    TraceLog* log = nullptr;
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

// Answers true and fills line with what TraceStreamline from the seed (moved
// onto its crest) over the mask as it is now gives, when that is known
// already (a line traced ahead whose reads the mask still holds).
using TracedAhead = std::function<bool(int64_t seedPixel, const Vec2& seed, Vec2Array& line)>;

// Seeds a line at every free crest pixel of the image (m x o, row-major),
// rows in turn, and gives each traced line of more than 4 points to the sink.
// Answers the sink's first failure, else 0.
HostErr TraceStreamlines(const TraceGrid& grid, const float* image, const StreamlineSink& sink,
                         const StripeRowsNeeded& rowsNeeded = nullptr, const TracedAhead& tracedAhead = nullptr);

// Whether fine pixel (x, y), 1 <= x <= m - 2, 1 <= y <= o - 2, is a crest
// pixel of the image: above 1 and a strict maximum along its row or column.
bool IsCrestPixel(const float* image, int32_t m, int32_t x, int32_t y);

// The seed a crest pixel gives: the pixel's cell point moved onto its crest;
// false when the crest there is too weak to seed a line.
bool SeedAt(const TraceGrid& grid, int32_t x, int32_t y, Vec2& seed);
