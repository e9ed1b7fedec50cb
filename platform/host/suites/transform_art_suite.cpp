// AI Transform Art Suite: moves art by a matrix. Paths move their anchors and
// direction points, rasters their raster matrix; groups, compound paths and
// plug-in art (edit and result groups) move everything they hold. The line
// scale and the flags are accepted; stroke widths stay as they are.
//
// A transform is all or nothing: when a matrix is not finite, or any moved
// number would leave the range a document file can hold, nothing moves and the
// answer is kHostErrBadParam.
#include <cmath>
#include <vector>

#include "host/model/path_geometry.h"
#include "host/suites/document_access.h"
#include "host/suites/installers.h"

namespace host {

namespace {

struct MovedPath {
    Art* art;
    AnchorList anchors;
};

struct MovedRaster {
    Art* art;
    HostMatrix matrix;
};

struct TransformPlan {
    std::vector<MovedPath> paths;
    std::vector<MovedRaster> rasters;
};

bool IsStorableMatrix(const HostMatrix& m) {
    return IsStorableNumber(m.a) && IsStorableNumber(m.b) && IsStorableNumber(m.c) && IsStorableNumber(m.d) &&
           IsStorableNumber(m.tx) && IsStorableNumber(m.ty);
}

bool IsFiniteMatrix(const HostMatrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

bool PlanPath(Art& art, const HostMatrix& m, TransformPlan& plan) {
    MovedPath moved{&art, art.Path()->anchors};
    for (Anchor& a : moved.anchors) {
        a.point = TransformPoint(a.point, m);
        a.in = TransformPoint(a.in, m);
        a.out = TransformPoint(a.out, m);
        if (!IsStorablePoint(a.point) || !IsStorablePoint(a.in) || !IsStorablePoint(a.out)) return false;
    }
    plan.paths.push_back(std::move(moved));
    return true;
}

bool Plan(Art& art, const HostMatrix& m, TransformPlan& plan);

bool PlanChildren(const Art& container, const HostMatrix& m, TransformPlan& plan) {
    for (Art* child = container.FirstChild(); child; child = child->Next())
        if (!Plan(*child, m, plan)) return false;
    return true;
}

bool Plan(Art& art, const HostMatrix& m, TransformPlan& plan) {
    if (art.Path()) return PlanPath(art, m, plan);
    if (RasterData* raster = art.Raster()) {
        const HostMatrix moved = ConcatMatrix(raster->matrix, m);
        if (!IsStorableMatrix(moved)) return false;
        plan.rasters.push_back({&art, moved});
        return true;
    }
    if (PluginArtData* plugin = art.Plugin()) {
        return (!plugin->editGroup || PlanChildren(*plugin->editGroup, m, plan)) &&
               (!plugin->resultGroup || PlanChildren(*plugin->resultGroup, m, plan));
    }
    return PlanChildren(art, m, plan);
}

HostErr TransformArt(HostArt art, const HostMatrix* matrix, double /*lineScale*/, int32_t /*flags*/) {
    if (!matrix || !IsFiniteMatrix(*matrix)) return kHostErrBadParam;
    Art* found = FindOpenArt(art);
    if (!found) return kHostErrBadHandle;
    TransformPlan plan;
    if (!Plan(*found, *matrix, plan)) return kHostErrBadParam;
    Document& document = *OpenDocumentOrNull();
    for (MovedPath& moved : plan.paths) {
        moved.art->Path()->anchors = std::move(moved.anchors);
        document.NoteChange(*moved.art);
    }
    for (const MovedRaster& moved : plan.rasters) {
        moved.art->Raster()->matrix = moved.matrix;
        document.NoteChange(*moved.art);
    }
    return kHostOK;
}

}  // namespace

void Install(HostTransformArtSuite& table) { table.TransformArt = &Guarded<&TransformArt>::Call; }

}  // namespace host
