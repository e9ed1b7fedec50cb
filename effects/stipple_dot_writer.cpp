// The stipple dots written into the document: one zero-length two-anchor path
// named "[.]" a dot, made with the same host calls in the same order as ever
// (new art, anchors, style, name), so that the document records the same
// changes; the name's host string is made once for all of them.
#include "document/art_name.h"
#include "document/name_tags.h"
#include "effects/stipple_plugin_group.h"
#include "effects/stipple_point_store.h"
#include "geometry/vec2.h"
#include "shell/suites.h"

namespace {

// A dot at the point, topmost in the result group. A dot that cannot be made
// whole is taken out again.
HostErr WriteDot(HostArt result, const Vec2& at, HostPathStyle& style, double pieceFactor, const ArtNameWriter& name) {
    HostArt dot = nullptr;
    if (HostErr err = suites::Art->NewArt(kHostArtPath, kHostPlaceInsideFirst, result, &dot)) return err;
    const HostPoint p{at.x, at.y};
    const HostSegment anchors[2] = {{p, p, p, 1}, {p, p, p, 1}};
    style.miterLimit = pieceFactor;
    HostErr err = suites::Path->SetAnchors(dot, 0, 2, anchors);
    if (err == 0) err = suites::PathStyle->SetPathStyle(dot, &style);
    if (err == 0) err = name.Write(dot);
    if (err != 0) suites::Art->DisposeArt(dot);
    return err;
}

}  // namespace

HostErr WriteStippleDots(HostArt result, const StipplePointStore& store, const Matrix& windowToDocument,
                         const HostPathStyle& dotStyle) {
    const ArtNameWriter name(kTagStippleDot);
    HostPathStyle style = dotStyle;
    HostErr last = 0;
    for (int32_t i = 0; i < store.Count(); ++i) {
        const StipplePoint& dot = store.At(i);
        Vec2 at{dot.x, dot.y};
        Vec2::Transform(at, windowToDocument);
        last = WriteDot(result, at, style, StipplePieceFactor(dot.radius), name);
    }
    return last;
}
