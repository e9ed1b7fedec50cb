/*
 * Builds the outline that a streamline art's lines may fill from its guide paths, and widens the
 * free part of a byte mask. A guide position is a double: its integer part picks the segment and
 * its fraction is the parameter. BuildRegionBoundary inserts points sampled along every guide into
 * a Delaunay mesh, labelled with guide index and position. It then walks the mesh's label edges in
 * order. An edge between two guides becomes a straight connector. A run of edges along one guide
 * becomes that guide's own stretch, so the outline follows the guides wherever it can.
 * ErodeMaskRuns is independent and works on the mask alone.
 */
#include "effects/streamline_region.h"

#include <algorithm>
#include <cmath>

#include "geometry/delaunay_mesh.h"
#include "geometry/host_records.h"
#include "geometry/path_geometry.h"
#include "shell/suites.h"

namespace {

constexpr double kMargin = 10;        // points around the guides' bounds
constexpr double kSampleStep = 10;    // control-polygon length per inserted point

Bezier Straight(const Vec2& p, const Vec2& q) { return Bezier{p, p, q, q}; }

// The cubic of segment index (taken modulo the count for a closed guide) between
// parameters t0 and t1 (0 <= t0 < t1 <= 1).
Bezier Piece(const StreamlineGuide& g, int64_t index, double t0, double t1) {
    const int64_t n = static_cast<int64_t>(g.cubics.size());
    // The double modulo keeps the index in [0, n) for negative or wrapped indices. For n = 4,
    // index -1 gives 3 and index 4 gives 0.
    Bezier b = g.cubics[static_cast<size_t>(((index % n) + n) % n)];
    // A full segment (0 to 1) is copied untrimmed.
    if (t0 > 0 || t1 < 1) Bezier::KeepBetween(b, t0, t1);
    return b;
}

// The guide's stretch from position a up to position b (a < b), in order.
void AppendForward(const StreamlineGuide& g, double a, double b, BezierArray& out) {
    const double first = std::floor(a);
    const double last = std::ceil(b) - 1;
    // Example: a = 1.3, b = 3.6 gives first = 1 and last = 3, so the pieces are segment 1 from 0.3
    // to 1, segment 2 whole, and segment 3 from 0 to 0.6. With a = 1.3, b = 2.0, last is 1, so one
    // piece runs from 0.3 to 1.
    if (first >= last) {
        out.Append(Piece(g, static_cast<int64_t>(first), a - first, b - first));
        return;
    }
    out.Append(Piece(g, static_cast<int64_t>(first), a - first, 1));
    for (double s = first + 1; s < last; ++s) out.Append(Piece(g, static_cast<int64_t>(s), 0, 1));
    out.Append(Piece(g, static_cast<int64_t>(last), 0, b - last));
}

// The guide's stretch from c to b, walked from c. A closed guide is walked the
// short way round, across its start when that is shorter.
void AppendStretch(const StreamlineGuide& g, double c, double b, BezierArray& out) {
    const double n = static_cast<double>(g.cubics.size());
    if (g.closed) {
        // Example with 6 segments: c = 5.5, b = 0.5 differ by 5 > 3, so b becomes 6.5. The forward
        // walk then crosses the start, and Piece wraps segment 6 to 0.
        if (b - c > n / 2) c += n;
        else if (c - b > n / 2) b += n;
    }
    if (c == b) return;
    if (c < b) {
        AppendForward(g, c, b, out);
        return;
    }
    // The backward case builds the forward stretch from b to c, then reverses both the piece order
    // and each cubic. from keeps the output appended earlier untouched.
    const int32_t from = out.count;
    AppendForward(g, b, c, out);
    std::reverse(out.items + from, out.items + out.count);
    for (int32_t i = from; i < out.count; ++i) Bezier::Reverse(out.items[i]);
}

int Sign(double x) { return (x > 0) - (x < 0); }

// Masks from this many pixels are widened side by side; columns go to the
// threads in blocks that fill whole cache lines.
constexpr int64_t kParallelErodePixels = int64_t{1} << 22;
constexpr int32_t kErodeColumnBlock = 64;

}  // namespace

StreamlineGuide ReadStreamlineGuide(HostArt path) {
    StreamlineGuide guide;
    int32_t cubics = 0, closed = 0;
    // A failed count query gives an empty, open guide.
    if (GetPathCubicCount(path, cubics) != 0) return guide;
    suites::Path->GetClosed(path, &closed);
    guide.closed = closed != 0;
    for (int32_t i = 0; i < cubics; ++i) {
        HostBezier cubic{};
        if (suites::Path->GetSegmentBezier(path, static_cast<int16_t>(i), &cubic) != 0) break;
        guide.cubics.push_back(FromHost(cubic));
    }
    return guide;
}

Vec2 GuidePointAt(const StreamlineGuide& guide, double s) {
    const double n = static_cast<double>(guide.cubics.size());
    // A closed guide wraps s into [0, n), so with n = 4, s = -0.5 becomes 3.5. An open guide
    // clamps instead, so s = n lands at parameter 1 of the last segment.
    if (guide.closed) s = std::fmod(std::fmod(s, n) + n, n);
    const double index = std::clamp(std::floor(s), 0.0, n - 1);
    Vec2 p{};
    Bezier::PointAt(guide.cubics[static_cast<size_t>(index)], std::clamp(s - index, 0.0, 1.0), p);
    return p;
}

void BuildRegionBoundary(const StreamlineGuide* guides, int32_t count, const Rect& bounds, BezierArray& out) {
    out.count = 0;
    Rect r = bounds;
    // The super triangle is built over the guides' bounds grown by the margin, so the sampled
    // points lie inside it.
    Rect::Inflate(r, kMargin);
    DelaunayMesh mesh;
    if (!mesh.InitSuperTriangle(r)) return;
    for (int32_t g = 0; g < count; ++g) {
        const StreamlineGuide& guide = guides[g];
        const int32_t segments = static_cast<int32_t>(guide.cubics.size());
        for (int32_t s = 0; s < segments; ++s) {
            const Bezier& b = guide.cubics[static_cast<size_t>(s)];
            const int32_t n = std::max(2, Bezier::StepCount(b, kSampleStep));
            // Shared endpoints are inserted once. Each segment after the first skips k = 0, which
            // is the previous segment's k = n. A closed guide's last segment skips k = n, which is
            // the first segment's start.
            const int32_t last = guide.closed && s == segments - 1 ? n - 1 : n;
            for (int32_t k = s == 0 ? 0 : 1; k <= last; ++k) {
                const double value = s + static_cast<double>(k) / n;
                Vec2 p{};
                Bezier::PointAt(b, static_cast<double>(k) / n, p);
                // Only the two ends of an open guide (position 0 and position equal to the segment
                // count) are flagged.
                const int32_t end = !guide.closed && (value == 0 || value == segments) ? 1 : 0;
                mesh.InsertPoint(p, value, g, end);
            }
        }
    }
    DynArray<LabelEdge> edges;
    mesh.CollectLabelEdges(edges);
    // Too many edges leave out empty, since out.count was reset at the start.
    if (edges.count >= DelaunayMesh::kLabelEdgeLimit) return;
    for (int32_t i = 0; i < edges.count;) {
        const LabelEdge& e = edges[i];
        const int32_t a0 = e.originLabelA, a1 = e.destinationLabelA;
        // Edges whose labels name no guide, or a guide without cubics, add nothing.
        if (a0 < 0 || a0 >= count || a1 < 0 || a1 >= count || guides[a0].cubics.empty() ||
            guides[a1].cubics.empty()) {
            ++i;
            continue;
        }
        if (a0 != a1) {
            out.Append(Straight(GuidePointAt(guides[a0], e.originValue), GuidePointAt(guides[a1], e.destinationValue)));
            ++i;
            continue;
        }
        // Consecutive edges along the same guide in the same direction merge into one stretch,
        // from the first origin to the last destination.
        const int direction = Sign(e.destinationValue - e.originValue);
        int32_t j = i + 1;
        while (j < edges.count && edges[j].originLabelA == a0 && edges[j].destinationLabelA == a0 &&
               Sign(edges[j].destinationValue - edges[j].originValue) == direction)
            ++j;
        const double c = e.originValue, b = edges[j - 1].destinationValue;
        // A lone edge whose two ends both have label B equal to 1 is bridged with a straight line
        // rather than along the guide.
        if (j == i + 1 && e.originLabelB == 1 && e.destinationLabelB == 1)
            out.Append(Straight(GuidePointAt(guides[a0], c), GuidePointAt(guides[a0], b)));
        else
            AppendStretch(guides[a0], c, b, out);
        i = j;
    }
}

void ErodeMaskRuns(uint8_t* mask, int32_t w, int32_t h, int32_t a, int32_t threads) {
    if (w <= 0 || h <= 0 || a <= 0) return;
    // Each row, then each column, is widened from what it held: rows side by
    // side, then columns in blocks side by side.
    const bool parallel = threads > 1 && int64_t{w} * h >= kParallelErodePixels;
    auto widen = [a](std::vector<uint8_t>& free, uint8_t* first, int32_t n, int64_t stride) {
        for (int32_t k = 0; k < n; ++k) free[static_cast<size_t>(k)] = first[k * stride] == 0;
        for (int32_t k = 0; k < n; ++k) {
            if (!free[static_cast<size_t>(k)]) continue;
            const bool runStart = k == 0 || !free[static_cast<size_t>(k - 1)];
            const bool runEnd = k == n - 1 || !free[static_cast<size_t>(k + 1)];
            if (runStart)
                for (int32_t d = 1; d <= a && k - d >= 0; ++d) first[(k - d) * stride] = 0;
            if (runEnd)
                for (int32_t d = 1; d <= a && k + d < n; ++d) first[(k + d) * stride] = 0;
        }
    };
#pragma omp parallel num_threads(threads) if (parallel)
    {
        std::vector<uint8_t> free(static_cast<size_t>(std::max(w, h)));
#pragma omp for schedule(static)
        // The implicit barrier at the end of the row loop makes the columns read finished rows;
        // that ordering gives the square growth.
        for (int32_t y = 0; y < h; ++y) widen(free, mask + int64_t{y} * w, w, 1);
#pragma omp for schedule(static, kErodeColumnBlock)
        for (int32_t x = 0; x < w; ++x) widen(free, mask + x, h, w);
    }
}
