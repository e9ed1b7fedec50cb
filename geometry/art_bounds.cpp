// Bounds of an art tree: exact path bounds, and the host's bounds of other leaves.
#include "geometry/art_geometry.h"
#include "geometry/host_records.h"
#include "geometry/path_geometry.h"
#include "shell/suites.h"

namespace {

// The bounds of one child: paths and containers by our own geometry, any other
// art by the host (flags 1).
Rect ChildBounds(HostArt child, int16_t type, const Matrix* matrix) {
    Rect bounds = kNoBounds;
    if (type == kHostArtPath) {
        GetPathBounds(child, bounds, matrix);
    } else if (type == kHostArtGroup || type == kHostArtCompoundPath) {
        GetArtBounds(child, bounds, matrix);
    } else {
        HostMatrix hostMatrix{};
        if (matrix) hostMatrix = ToHost(*matrix);
        HostRect hostBounds = ToHost(bounds);
        suites::Art->GetArtTransformBounds(child, matrix ? &hostMatrix : nullptr, 1, &hostBounds);
        bounds = FromHost(hostBounds);
    }
    return bounds;
}

}  // namespace

void GetArtBounds(HostArt container, Rect& out, const Matrix* matrix) {
    out = kNoBounds;
    bool found = false;
    HostArt child = nullptr;
    if (suites::Art->GetArtFirstChild(container, &child) != 0) return;
    while (child) {
        int16_t type = 0;
        if (suites::Art->GetArtType(child, &type) != 0) return;
        const Rect bounds = ChildBounds(child, type, matrix);
        if (HasBounds(bounds)) {
            if (!found) {
                out = bounds;
                found = true;
            } else {
                HostRect united = ToHost(out);
                const HostRect added = ToHost(bounds);
                suites::RealMath->UnionRects(&united, &added, &united);
                out = FromHost(united);
            }
        }
        HostArt next = nullptr;
        if (suites::Art->GetArtSibling(child, &next) != 0) return;
        child = next;
    }
}
