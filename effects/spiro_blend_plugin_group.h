// The spiro blend effect's plug-in group handler. A blend keeps its rails
// (open paths) in its edit group, rail k being the k-th child counted from the
// last, and rebuilds its result group on every update: a family of spiro
// cross-curves through one point on every rail, the points moving along the
// rails in equal parameter steps, "BlendSteps" counts per rail segment.
#pragma once

#include <array>
#include <cstdint>

#include "document/dyn_array.h"
#include "effects/spiro_knot_map.h"
#include "geometry/spiro_knot.h"
#include "shell/plugin_group.h"

// More rails than a blend's knot buffers hold: the update leaves the
// result as it was, "New" makes nothing, the tool adds no rail to a full
// blend.
constexpr HostErr kErrTooManyRails = HostFourCC('r', 'a', 'i', 'l');

class SpiroBlendPluginGroup : public PluginGroupProt {
public:
    HostErr Update(HostArt art) override;

    // "New": a blend whose rails join the knots of the two paths' "spiro"
    // entries pairwise, with one count of steps. Paths without such an entry
    // make nothing and are kept ('!art'); on any other failure the document
    // is put back as it was.
    HostErr MakeSpiroBlendArt(HostArt first, HostArt second, float steps);

    // The counts as the last update used them, one per segment visited.
    const FloatArray& Steps() const { return steps_; }

private:
    // Collects the edit group's path children from the last to the first
    // into rails_, with their corner flags.
    HostErr CollectRails(HostArt edit);
    // Writes the cross-curves of segment i for the global indexes first .. last.
    HostErr WriteSegmentCurves(HostArt result, const HostPathStyle& style, int64_t first, int64_t last,
                               double start, double steps);

    std::array<int16_t, kSpiroMapCapacity> knotMap_{};
    std::array<SpiroKnot, kSpiroMapCapacity> knots_{};
    int32_t knotCount_ = 0;
    FloatArray steps_;
    BezierArray segments_;
    IntArray corners_;
    DynArray<HostArt> rails_;
};
