/*
 * Computes segment cubics, lengths, affine transforms and bounds for the model's art. ArtBounds
 * dispatches on the art's payload. Paths are bounded segment by segment and rasters by their four
 * transformed pixel corners. Containers and plug-in result groups are bounded by the union of
 * their children, recursing back into ArtBounds.
 */
#include "host/model/path_geometry.h"

#include <cassert>
#include <cmath>

#include "host/io/document_format.h"
#include "host/model/cubic.h"

namespace host {

namespace {

HostBezier Transformed(HostBezier b, const HostMatrix* m) {
    if (!m) return b;
    return {TransformPoint(b.p0, *m), TransformPoint(b.p1, *m), TransformPoint(b.p2, *m), TransformPoint(b.p3, *m)};
}

HostRect PathBounds(const PathData& path, const HostMatrix* matrix) {
    HostRect bounds = kNoArtBounds;
    // Transforming the control points before bounding is exact for an affine matrix, since the
    // image of a cubic is the cubic of the transformed points.
    for (int i = 0; i < CubicCount(path); ++i)
        UniteRects(bounds, CubicBounds(Transformed(SegmentCubic(path, i), matrix)));
    return bounds;
}

HostRect ChildrenBounds(const Art& container, const HostMatrix* matrix) {
    HostRect bounds = kNoArtBounds;
    for (const Art* child = container.FirstChild(); child; child = child->Next())
        UniteRects(bounds, ArtBounds(*child, matrix));
    return bounds;
}

// The raster's pixel rectangle: pixel (column, -row) goes through the raster
// matrix to the document.
HostRect RasterBounds(const RasterData& raster, const HostMatrix* matrix) {
    HostRect bounds = kNoArtBounds;
    if (raster.width <= 0 || raster.height <= 0) return bounds;
    const double w = raster.width;
    const double h = raster.height;
    // All four corners are mapped because a rotated or skewed raster matrix can put any of them at
    // an extreme. Example: a 4 by 3 raster with the identity spans x 0 to 4 and y -3 to 0.
    const HostPoint corners[] = {{0, 0}, {w, 0}, {0, -h}, {w, -h}};
    for (const HostPoint& corner : corners) {
        HostPoint p = TransformPoint(corner, raster.matrix);
        if (matrix) p = TransformPoint(p, *matrix);
        UniteRects(bounds, {p.x, p.y, p.x, p.y});
    }
    return bounds;
}

}  // namespace

int CubicCount(const PathData& path) {
    const int n = static_cast<int>(path.anchors.size());
    if (n == 0) return 0;
    // A single anchor gives 0 segments when open and 1 when closed, a cubic from the anchor back
    // to itself.
    return path.closed ? n : n - 1;
}

HostBezier SegmentCubic(const PathData& path, int i) {
    assert(i >= 0 && i < CubicCount(path));
    const auto n = path.anchors.size();
    const Anchor& from = path.anchors[static_cast<size_t>(i)];
    const Anchor& to = path.anchors[(static_cast<size_t>(i) + 1) % n];
    return {from.point, from.out, to.in, to.point};
}

double PathLength(const PathData& path) {
    double length = 0.0;
    for (int i = 0; i < CubicCount(path); ++i) length += CubicLength(SegmentCubic(path, i));
    return length;
}

HostPoint TransformPoint(const HostPoint& p, const HostMatrix& m) {
    return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}

HostMatrix ConcatMatrix(const HostMatrix& r, const HostMatrix& m) {
    // Example: r moving by (5, 0) followed by m scaling by 2 gives tx = 2 * 5 = 10, so the
    // translation is scaled too.
    return {m.a * r.a + m.c * r.b, m.b * r.a + m.d * r.b,          m.a * r.c + m.c * r.d,
            m.b * r.c + m.d * r.d, m.a * r.tx + m.c * r.ty + m.tx, m.b * r.tx + m.d * r.ty + m.ty};
}

HostRect ArtBounds(const Art& art, const HostMatrix* matrix) {
    if (const PathData* path = art.Path()) return PathBounds(*path, matrix);
    if (const RasterData* raster = art.Raster()) return RasterBounds(*raster, matrix);
    if (const PluginArtData* plugin = art.Plugin())
        return plugin->resultGroup ? ChildrenBounds(*plugin->resultGroup, matrix) : kNoArtBounds;
    return ChildrenBounds(art, matrix);
}

// A NaN compares false and infinity exceeds any finite limit, so both are refused.
bool IsStorableNumber(double value) { return std::fabs(value) <= kMaxFileNumber; }

bool IsStorablePoint(const HostPoint& p) { return IsStorableNumber(p.x) && IsStorableNumber(p.y); }

}  // namespace host
