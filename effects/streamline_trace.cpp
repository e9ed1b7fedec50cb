/*
 * Follows the crests of the stripe pattern from seeds into polylines, and keeps later lines from
 * crossing earlier ones through a byte mask of fine pixels. TraceStreamlines scans the fine pixels
 * row by row and turns each free crest pixel into a seed with SeedAt. It takes the line from a
 * trace done ahead when one is offered, and otherwise from TraceStreamline. It then stamps the
 * line into the mask and, when it is long enough, smooths it and hands it to the sink.
 * TraceStreamline runs TraceHalf forward, reverses the line and runs it backward, extending a
 * blocked end with ExtendLineEnd.
 */
#include "effects/streamline_trace.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "effects/streamline_stripes.h"

namespace {

constexpr double kStep = 0.04;          // times the wave vector: about a quarter cell
constexpr double kWeakCrest = 0.6;      // a crest below this ends the trace
constexpr double kSeedCrest = 1.0;      // a seed needs a crest of at least this
constexpr double kStallDistance2 = 0.1; // four steps within this (squared) have stalled
constexpr int32_t kClosingPoints = 20;  // a ring is closed only after this many points
constexpr int32_t kExtendSign = 1;      // extensions land on a crest

// The step is perpendicular to the nearest cell's wave vector, so it runs along the stripes rather
// than across them.
Vec2 StepOf(const StreamlineCell* cells, int32_t h, int32_t l, const Vec2& p) {
    const StreamlineCell& c = cells[NearestCell(h, l, p)];
    return Vec2{kStep * c.ky, -kStep * c.kx};
}

// Edges count as inside, so a point exactly at h - 1 or l - 1 still traces.
bool InsideGrid(const Vec2& p, int32_t h, int32_t l) { return p.x >= 0 && p.x <= h - 1 && p.y >= 0 && p.y <= l - 1; }

// Relaxed atomic byte accesses let traces on other threads read the mask while this one stamps it;
// the const_cast is needed because std::atomic_ref takes a non-const reference.
uint8_t ReadMask(const uint8_t* mask, int64_t at) {
    return std::atomic_ref<uint8_t>(const_cast<uint8_t&>(mask[at])).load(std::memory_order_relaxed);
}
void WriteMask(uint8_t* mask, int64_t at, uint8_t value) {
    std::atomic_ref<uint8_t>(mask[at]).store(value, std::memory_order_relaxed);
}

// One half of a trace from q in the direction sign (+1 forward, -1 backward).
int32_t TraceHalf(const TraceGrid& g, const Vec2& q, int32_t sign, Vec2Array& line, int32_t& closed) {
    // The first point lies one step from q, so the seed itself is never looked up in the mask.
    Vec2 step = StepOf(g.cells, g.h, g.l, q);
    Vec2 p{q.x + sign * step.x, q.y + sign * step.y};
    const int32_t start = line.count;
    while (InsideGrid(p, g.h, g.l)) {
        double f = 0;
        // Each point is pulled across the lines onto its crest before it is checked; a NaN value
        // fails the test below and blocks the half.
        FindCrest(g.cells, g.h, g.l, 1, p, f);
        if (!(f >= kWeakCrest)) return kTraceBlocked;
        // Forward rounds halves up, backward to the nearest (halves away from 0).
        const double fx = 8 * p.x, fy = 8 * p.y;
        const double px = sign > 0 ? std::trunc(fx + 0.5) : std::round(fx);
        const double py = sign > 0 ? std::trunc(fy + 0.5) : std::round(fy);
        // For example, cell point 1.3 gives fine 10.4 and pixel 10; a point pulled below 0 or past
        // the last pixel ends the half as left.
        if (!(px >= 0 && px < g.m && py >= 0 && py < g.o)) return kTraceLeft;
        const int64_t at = static_cast<int64_t>(py) * g.m + static_cast<int64_t>(px);
        const uint8_t pixel = ReadMask(g.mask, at);
        if (g.log) {
            g.log->pixels.push_back(at);
            g.log->values.push_back(pixel);
        }
        if (pixel == kRegionOutside) return kTraceLeft;
        if (pixel != kRegionFree) return kTraceBlocked;
        // The pixel is already logged when the trace gives up on a point above highest.
        if (g.log && p.y < g.log->highest) {
            g.log->gaveUp = true;
            return kTraceLeft;
        }
        line.Append(p);
        const int32_t count = line.count;
        // Four steps that moved less than about 0.32 cell (0.1 squared) have stalled: the forward
        // half drops its last 4 points and the backward half its last 5, never cutting into points
        // from before this half.
        if (count > 4 && Vec2::DistanceSquared(p, line[count - 5]) < kStallDistance2) {
            line.Resize(std::max(start, count - (sign > 0 ? 4 : 5)));
            return kTraceStalled;
        }
        // Only the forward half can close: after more than 20 points it stops once it is back
        // within half a cell of its seed in both x and y.
        if (sign > 0 && count > kClosingPoints && std::fabs(p.x - q.x) < 0.5 && std::fabs(p.y - q.y) < 0.5) {
            closed = 1;
            return kTraceLeft;
        }
        // Both halves are bounded: the forward half by its own points (a path
        // circling without closing or stalling ends here), the backward half by
        // the whole line's.
        if ((sign > 0 ? count - start : count) >= kTracePointLimit + (sign > 0 ? 0 : 1)) return kTraceLeft;
        // The step is taken again from the cell nearest the new point, so the trace turns with the
        // field.
        step = StepOf(g.cells, g.h, g.l, p);
        p.x += sign * step.x;
        p.y += sign * step.y;
    }
    return kTraceLeft;
}

void Reverse(Vec2Array& line) { std::reverse(line.items, line.items + line.count); }

}  // namespace

TraceResult TraceStreamline(const TraceGrid& grid, const Vec2& seed, Vec2Array& line) {
    TraceResult r;
    line.count = 0;
    // The seed is the one point whose mask pixel is never checked.
    line.Append(seed);
    r.forwardEnd = TraceHalf(grid, seed, +1, line, r.closed);
    // A trace that gave up returns its line still in forward order, unreversed.
    if (grid.log && grid.log->gaveUp) return r;
    // With sign -1 the extension runs the same way the forward steps went.
    if (r.forwardEnd == kTraceBlocked) ExtendLineEnd(line, -1, grid.cells, grid.h, grid.l);
    // Reversing puts the seed last, so the backward half appends past it and the line runs from
    // the forward end through the seed to the backward end.
    Reverse(line);
    if (r.closed) return r;
    r.backwardEnd = TraceHalf(grid, seed, -1, line, r.closed);
    // With sign +1 the extension runs the way the backward steps went.
    if (r.backwardEnd == kTraceBlocked) ExtendLineEnd(line, +1, grid.cells, grid.h, grid.l);
    return r;
}

void ExtendLineEnd(Vec2Array& line, int32_t sign, const StreamlineCell* cells, int32_t h, int32_t l) {
    if (line.count > 1) --line.count;
    if (line.count == 0) return;
    // Each pass measures from the newest end, so the second extension starts from the first one's
    // crest point.
    for (const double length : {1.0, 0.5}) {
        const Vec2 a = line[line.count - 1];
        const StreamlineCell& k = cells[NearestCell(h, l, a)];
        // Dividing by 2 pi makes the wave vector, whose length is 2 pi, a unit vector along the
        // lines, so length is in cells.
        Vec2 c{a.x - sign * length * k.ky / (2 * kStreamlinePi), a.y + sign * length * k.kx / (2 * kStreamlinePi)};
        // The clamp starts the crest search inside the grid; if the search then leaves the grid,
        // the extension ends.
        c.x = std::clamp(c.x, 0.0, static_cast<double>(h - 1));
        c.y = std::clamp(c.y, 0.0, static_cast<double>(l - 1));
        // The extension follows the crest the line ran on: a search for the
        // trough would put its end half a line to the side.
        double f = 0;
        FindCrest(cells, h, l, kExtendSign, c, f);
        if (!InsideGrid(c, h, l)) return;
        const StreamlineCell& n = cells[NearestCell(h, l, c)];
        // |k|^2 is 4 pi^2: a dot product below 18 turns by more than about 63 degrees.
        if (k.kx * n.kx + k.ky * n.ky < 18) return;
        line.Append(c);
    }
}

void StampPoint(uint8_t* mask, int32_t m, int32_t o, const Vec2& p, uint8_t value) {
    const double fx = 8 * p.x, fy = 8 * p.y;
    if (!std::isfinite(fx) || !std::isfinite(fy)) return;
    // Pixels from floor - 1 to ceil + 1 are written, clamped to the image: fx = 10.3 covers 9 to
    // 12, and fx = 10 covers 9 to 11.
    const double x0 = std::max(0.0, std::floor(fx) - 1), x1 = std::min(m - 1.0, std::ceil(fx) + 1);
    const double y0 = std::max(0.0, std::floor(fy) - 1), y1 = std::min(o - 1.0, std::ceil(fy) + 1);
    for (double y = y0; y <= y1; ++y)
        for (double x = x0; x <= x1; ++x) WriteMask(mask, static_cast<int64_t>(y) * m + static_cast<int64_t>(x), value);
}

void StampPolyline(const Vec2Array& line, uint8_t* mask, int32_t m, int32_t o) {
    for (int32_t i = 0; i < line.count; ++i) {
        if (i > 0) {
            const Vec2 a = line[i - 1], b = line[i];
            const double d = Vec2::Distance(a, b);
            if (d > 0.3 && std::isfinite(d)) {
                // Segments longer than 0.3 cell get n - 1 inner points at even fractions: d = 1
                // gives n = 4 and points at 1/4, 1/2 and 3/4.
                const int32_t n = static_cast<int32_t>(std::ceil(d / 0.3));
                for (int32_t k = 1; k < n; ++k) {
                    Vec2 p{};
                    Vec2::Lerp(b, a, static_cast<double>(k) / n, p);
                    StampPoint(mask, m, o, p, kRegionStamped);
                }
            }
        }
        StampPoint(mask, m, o, line[i], kRegionStamped);
    }
}

void SmoothPolyline(Vec2Array& line, int32_t passes) {
    if (line.count < 5) return;
    for (int32_t pass = 0; pass < passes; ++pass) {
        // prev keeps each point's value from before this pass and next is not yet moved, so every
        // point moves from its unsmoothed neighbours; the end points never move.
        Vec2 prev = line[0];
        for (int32_t i = 1; i + 1 < line.count; ++i) {
            const Vec2 p = line[i], next = line[i + 1];
            const Vec2 a{prev.x - p.x, prev.y - p.y}, b{next.x - p.x, next.y - p.y};
            const double dot = Vec2::Dot(a, b);
            // a and b point from p to its neighbours, so a straight run has cross 0; |cross / dot|
            // is the tangent of the bend, and above 0.05 the point becomes half itself plus a
            // quarter of each neighbour; a zero dot always smooths.
            if (dot == 0 || std::fabs(Vec2::Cross(a, b)) / std::fabs(dot) > 0.05)
                line[i] = Vec2{0.25 * (prev.x + next.x) + 0.5 * p.x, 0.25 * (prev.y + next.y) + 0.5 * p.y};
            prev = p;
        }
    }
}

bool TraceLog::StillHolds(const uint8_t* mask) const {
    for (size_t i = 0; i < pixels.size(); ++i)
        if (ReadMask(mask, pixels[i]) != values[i]) return false;
    return true;
}

bool IsCrestPixel(const float* image, int32_t m, int32_t x, int32_t y) {
    const int64_t at = int64_t{y} * m + x;
    const float v = image[at];
    if (!(v > 1)) return false;
    // The reads at x ± 1 and y ± 1 need the pixel to be off the image's border.
    const bool rowPeak = v > image[at - 1] && v > image[at + 1];
    const bool columnPeak = v > image[at - m] && v > image[at + m];
    return rowPeak || columnPeak;
}

bool SeedAt(const TraceGrid& grid, int32_t x, int32_t y, Vec2& seed) {
    seed = Vec2{x / 8.0, y / 8.0};
    double f = 0;
    FindCrest(grid.cells, grid.h, grid.l, 1, seed, f);
    // A NaN crest value fails this test and seeds nothing.
    return f >= kSeedCrest;
}

HostErr TraceStreamlines(const TraceGrid& grid, const float* image, const StreamlineSink& sink,
                         const StripeRowsNeeded& rowsNeeded, const TracedAhead& tracedAhead) {
    Vec2Array line;
    const int32_t m = grid.m;
    // Border rows and columns are skipped because the crest test reads one pixel on each side.
    for (int32_t y = 1; y <= grid.o - 2; ++y) {
        // Row y + 1 is the last row the crest test reads for this row.
        if (rowsNeeded) rowsNeeded(y + 1);
        for (int32_t x = 1; x <= m - 2; ++x) {
            const int64_t at = int64_t{y} * m + x;
            if (ReadMask(grid.mask, at) != kRegionFree || !IsCrestPixel(image, m, x, y)) continue;
            Vec2 seed{};
            if (!SeedAt(grid, x, y, seed)) continue;
            if (!tracedAhead || !tracedAhead(at, seed, line)) TraceStreamline(grid, seed, line);
            // Every line is stamped before smoothing, short ones too, so later seeds and traces
            // stop at the points actually traced.
            StampPolyline(line, grid.mask, grid.m, grid.o);
            if (line.count <= 4) continue;
            SmoothPolyline(line, 10);
            // The same line is filled again for the next seed, so the sink sees these points only
            // during this call.
            if (HostErr err = sink(line.items, line.count)) return err;
        }
    }
    return 0;
}
