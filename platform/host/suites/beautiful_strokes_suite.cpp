// AI Beautiful Strokes Suite: the variable-width profiles of paths.
//
// A path's stroke parameters are answered as a counted reference to the path's
// own dictionary (released with AI Dictionary Suite function 3); the profile
// functions find the path again through it. A path without width points has no
// stroke parameters. Profiles are kept relative to the stroke width (the model's
// WidthProfile); the functions that take or give widths in points convert with
// the path's stroke width.
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "host/dictionary_ref.h"
#include "host/model/width_profile.h"
#include "host/suites/document_access.h"
#include "host/suites/host_arrays.h"
#include "host/suites/installers.h"

namespace host {

namespace {

HostErr FindPath(HostArt art, Art** found) {
    Art* candidate = FindOpenArt(art);
    if (!candidate) return kHostErrBadHandle;
    if (!candidate->Path()) return kHostErrWrongType;
    *found = candidate;
    return kHostOK;
}

// The path whose stroke parameters the handle is; null for any other handle.
const PathData* PathOfParams(HostDictionary params) {
    const DictionaryRef* ref = Host::Current().dictionaries.Find(params);
    if (!ref || !ref->art) return nullptr;
    const Art* art = FindOpenArt(ref->art);
    return art ? art->Path() : nullptr;
}

// One array handed out through an output pointer.
struct ArrayOut {
    HostArray* out;
    std::vector<double> values;
};

// Hands out every array, or none when memory runs out.
bool HandOut(std::vector<ArrayOut> arrays) {
    std::vector<HostArray> made;
    for (ArrayOut& a : arrays) {
        HostArray array = MakeRealArray(std::move(a.values));
        if (!array) {
            for (HostArray m : made) ReleaseRealArray(m);
            return false;
        }
        made.push_back(array);
    }
    for (size_t i = 0; i < arrays.size(); ++i) *arrays[i].out = made[i];
    return true;
}

HostErr GetStrokeParams(HostArt art, HostDictionary* params, void*, void*, void*, void*) {
    if (!params) return kHostErrBadParam;
    Art* path = nullptr;
    if (HostErr err = FindPath(art, &path)) return err;
    *params = path->Path()->widthProfile.Empty() ? nullptr : AcquireArtDictionary(art);
    return kHostOK;
}

// Positions and total widths (left + right, relative to the stroke width): the
// half-width of each side is w x W / 2.
HostErr GetSymmetricProfile(HostDictionary params, HostArray* positions, HostArray* widths) {
    if (!positions || !widths) return kHostErrBadParam;
    const PathData* path = PathOfParams(params);
    if (!path) return kHostErrBadHandle;
    std::vector<double> t, w;
    for (const WidthPoint& p : path->widthProfile.points) {
        t.push_back(p.t);
        w.push_back(p.left + p.right);
    }
    return HandOut({{positions, std::move(t)}, {widths, std::move(w)}}) ? kHostOK : kHostErrNoMemory;
}

// Answers 0 with the three arrays of a profile whose sides differ; non-zero,
// handing out nothing, for a symmetric profile or a handle that names none.
int32_t GetSidedProfile(HostDictionary params, HostArray* positions, HostArray* leftWidths,
                        HostArray* rightWidths) noexcept {
    const PathData* path = PathOfParams(params);
    if (!path || path->widthProfile.Symmetric() || !positions || !leftWidths || !rightWidths) return 1;
    try {
        std::vector<double> t, l, r;
        for (const WidthPoint& p : path->widthProfile.points) {
            t.push_back(p.t);
            l.push_back(p.left);
            r.push_back(p.right);
        }
        return HandOut({{positions, std::move(t)}, {leftWidths, std::move(l)}, {rightWidths, std::move(r)}}) ? 0
                                                                                                               : 1;
    } catch (const std::bad_alloc&) {
        return 1;  // as if symmetric: the reader then asks for the one array
    }
}

// The half-widths of the two sides in points at a fraction of the length
// (held at 0 and 1 beyond them).
HostErr GetWidthsAtFraction(HostArt art, double fraction, double, int32_t, double* leftWidth, double* rightWidth,
                            void*, void*, void*) {
    if (!leftWidth || !rightWidth || std::isnan(fraction)) return kHostErrBadParam;
    Art* path = nullptr;
    if (HostErr err = FindPath(art, &path)) return err;
    const PathData& data = *path->Path();
    double left = 0, right = 0;
    RelativeHalfWidthsAt(data.widthProfile, fraction, left, right);
    *leftWidth = left * data.style.strokeWidth;
    *rightWidth = right * data.style.strokeWidth;
    return kHostOK;
}

// Puts a width point given in points; the path's stroke width must be positive.
HostErr PutPoint(HostArt art, double position, double leftWidth, double rightWidth) {
    Art* path = nullptr;
    if (HostErr err = FindPath(art, &path)) return err;
    PathData& data = *path->Path();
    const double strokeWidth = data.style.strokeWidth;
    if (!(position >= 0 && position <= 1) || !(strokeWidth > 0) || !std::isfinite(strokeWidth))
        return kHostErrBadParam;
    const WidthPoint point{position, leftWidth / strokeWidth, rightWidth / strokeWidth};
    if (!(std::isfinite(point.left) && point.left >= 0 && std::isfinite(point.right) && point.right >= 0))
        return kHostErrBadParam;
    if (data.widthProfile.points.size() >= kMaxWidthPoints) return kHostErrBadParam;
    PutWidthPoint(data.widthProfile, point);
    OpenDocumentOrNull()->NoteChange(*path);
    return kHostOK;
}

HostErr AddWidthPoint(HostArt art, double position, double totalWidth, int32_t) {
    return PutPoint(art, position, totalWidth / 2, totalWidth / 2);
}

HostErr AddSidedWidthPoint(HostArt art, double position, double leftWidth, double rightWidth, int32_t) {
    return PutPoint(art, position, leftWidth, rightWidth);
}

}  // namespace

void Install(HostBeautifulStrokesSuite& table) {
    table.GetStrokeParams = &Guarded<&GetStrokeParams>::Call;
    table.GetSymmetricProfile = &Guarded<&GetSymmetricProfile>::Call;
    table.GetSidedProfile = &GetSidedProfile;
    table.GetWidthsAtFraction = &Guarded<&GetWidthsAtFraction>::Call;
    table.AddWidthPoint = &Guarded<&AddWidthPoint>::Call;
    table.AddSidedWidthPoint = &Guarded<&AddSidedWidthPoint>::Call;
}

}  // namespace host
