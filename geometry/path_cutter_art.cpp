// Cutting art trees: stroked paths and compound paths, through groups and the
// result groups of plug-in art.
#include "geometry/art_geometry.h"
#include "geometry/path_cutter.h"
#include "shell/suites.h"

namespace {

// Calls cut on each child, first to last, until one answers non-zero.
template <class Cut>
HostErr CutChildren(HostArt container, Cut&& cut) {
    // Stays 0 for a container without children.
    HostErr result = 0;
    ForEachChildArt(true, container, [&](HostArt& child) {
        result = cut(child);
        return result == 0;
    });
    return result;
}

// Art counts as stroked only with a stroke paint and a non-zero width.
bool IsCutStroke(const HostPathStyle& style) { return style.strokePaint != 0 && style.strokeWidth != 0.0; }

}  // namespace

HostErr PathCutter::CutArt(HostArt art, int16_t placement, HostArt reference) {
    int16_t type = 0;
    if (HostErr err = suites::Art->GetArtType(art, &type)) return err;
    switch (type) {
        case kHostArtPath:
        case kHostArtCompoundPath: {
            HostPathStyle style{};
            if (HostErr err = suites::PathStyle->GetPathStyle(art, &style, nullptr)) return err;
            // Art without such a stroke is passed over, and the walk goes on.
            if (!IsCutStroke(style)) return 0;
            // The cleared fill travels into CutPath and CutCompoundPath, so new stretch arts and
            // restyled compound members carry the stroke alone.
            style.fillPaint = 0;
            if (type == kHostArtCompoundPath) return CutCompoundPath(art, style, placement, reference);
            int32_t kind = kCutNothingKept;
            if (HostErr err = CutPath(art, style, placement, reference, kind)) return err;
            // Both nothing kept and stretches already written end here. Only a path kept whole
            // still needs its copy, which unlike a compound member is not restyled.
            if (kind != kCutWholeKept) return 0;
            HostArt copy = nullptr;  // keeps its own style
            return suites::Art->DuplicateArt(art, placement, reference, &copy);
        }
        case kHostArtGroup:
            // Every level passes the same placement and reference, so results land at one place in
            // the stacking order however deep the art sits.
            return CutChildren(art, [&](HostArt child) { return CutArt(child, placement, reference); });
        case kHostArtPlugin: {
            HostArt result = nullptr;
            if (HostErr err = suites::PluginGroup->GetPluginArtResultArt(art, &result)) return err;
            // Plug-in art without result art has nothing to cut.
            if (!result) return 0;
            return CutChildren(result, [&](HostArt child) { return CutArt(child, placement, reference); });
        }
        default:
            return 0;
    }
}

HostErr PathCutter::CutCompoundPath(HostArt compound, const HostPathStyle& style, int16_t placement,
                                    HostArt reference) {
    return CutChildren(compound, [&](HostArt child) -> HostErr {
        int16_t type = 0;
        if (HostErr err = suites::Art->GetArtType(child, &type)) return err;
        // Groups inside a compound path recurse here with the compound's style rather than through
        // CutArt, which would read each member's own style and skip unstroked members.
        if (type == kHostArtGroup) return CutCompoundPath(child, style, placement, reference);
        // Members of any other type are skipped without error.
        if (type != kHostArtPath) return 0;
        int32_t kind = kCutNothingKept;
        if (HostErr err = CutPath(child, style, placement, reference, kind)) return err;
        if (kind != kCutWholeKept) return 0;
        // A member kept whole loses its fill like the cut ones.
        HostArt copy = nullptr;
        if (HostErr err = suites::Art->DuplicateArt(child, placement, reference, &copy)) return err;
        // If restyling fails, the duplicate stays with its original style, and the error is
        // answered.
        return suites::PathStyle->SetPathStyle(copy, &style);
    });
}
