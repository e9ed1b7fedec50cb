// The spiro blend tool's new rail through a clicked point of a cross-curve:
// every segment of the new rail follows the cross-curves at the click's
// place between the two knots around it.
#include <string>
#include <vector>

#include "effects/blend_steps.h"
#include "effects/spiro_blend_plugin_group.h"
#include "effects/spiro_blend_tool.h"
#include "geometry/bezier_fit_fixed_ends.h"
#include "geometry/host_records.h"
#include "geometry/spiro_path.h"
#include "geometry/spiro_path_point.h"
#include "geometry/spiro_solve.h"
#include "resources/resource_ids.h"
#include "shell/localized_string.h"
#include "shell/suites.h"

namespace {

constexpr int32_t kSamples = 9;

HostBezier SegmentOf(HostArt path, int16_t index) {
    HostBezier b{};
    suites::Path->GetSegmentBezier(path, index, &b);
    return b;
}

}  // namespace

HostErr SpiroBlendTool::AddBlendRail() {
    HostArt result = nullptr;
    if (HostErr err = suites::PluginGroup->GetPluginArtResultArt(current_, &result)) return err;
    bool hit = false;
    if (HostErr err = HitTest(result, downPoint_, hit)) return err;
    if (!hit) return 0;
    const HostArt curve = record_.art;
    int32_t knots = 0;
    ReadSpiroMap(curve, knotMap_.data(), knots);
    const int16_t s = record_.segment;
    int32_t i = 0;
    while (i < knots && knotMap_[static_cast<size_t>(i)] < s) ++i;
    // The click lies between knots i - 1 and i; before the first knot or
    // after the last there is no such place.
    if (i == 0 || i == knots) return 0;
    if (knotMap_[static_cast<size_t>(i)] == s && record_.where == 0) return 0;

    // Where the click lies between the two knots, as a fraction of the
    // curve's length between them.
    const int16_t from = knotMap_[static_cast<size_t>(i - 1)], to = knotMap_[static_cast<size_t>(i)];
    double before = 0, total = 0;
    for (int16_t a = from; a < to; ++a) {
        const HostBezier b = SegmentOf(curve, a);
        const double length = suites::RealBezier->Length(&b, 1.0);
        total += length;
        if (a < s - 1) before += length;
    }
    if (s - 1 >= from && s - 1 < to) {
        const HostBezier b = SegmentOf(curve, static_cast<int16_t>(s - 1));
        HostBezier left{}, right{};
        if (HostErr err = suites::RealBezier->Split(&b, record_.t, &left, &right)) return err;
        before += suites::RealBezier->Length(&left, 1.0);
    }
    if (!(total > 0)) return 0;
    const double u = before / total;

    if (HostErr err = ReadBlendSteps(current_, steps_)) return err;
    // The rails in rail order: the edit group's children from the last.
    DynArray<HostArt> railsFirstToLast;
    if (HostErr err = Rails(railsFirstToLast)) return err;
    const int32_t railCount = railsFirstToLast.count;
    // A blend holds at most kSpiroMapCapacity rails: one more would leave
    // every later update refused and the cross-curves as they are now. The
    // user is told; the host shows nothing of a tool's answer.
    if (railCount >= kSpiroMapCapacity) {
        ShowLocalizedAlert(kStrBlendFull, {std::to_string(kSpiroMapCapacity)});
        return 0;
    }
    if (i >= railCount) return 0;
    std::vector<HostArt> rails(static_cast<size_t>(railCount));
    int32_t segments = INT32_MAX;
    for (int32_t k = 0; k < railCount; ++k) {
        rails[static_cast<size_t>(k)] = railsFirstToLast[railCount - 1 - k];
        int16_t n = 0;
        if (HostErr err = suites::Path->GetAnchorCount(rails[static_cast<size_t>(k)], &n)) return err;
        if (n - 1 < segments) segments = n - 1;
    }
    if (segments < 1) return 0;

    std::vector<SpiroKnot> knotBlock(static_cast<size_t>(railCount));
    std::vector<HostSegment> anchors;
    for (int16_t l = 0; l < segments; ++l) {
        Vec2 samples[kSamples];
        for (int32_t m = 0; m < kSamples; ++m) {
            for (int32_t k = 0; k < railCount; ++k) {
                const HostBezier b = SegmentOf(rails[static_cast<size_t>(k)], l);
                HostPoint p{};
                suites::RealBezier->PointAt(&b, static_cast<double>(m) / (kSamples - 1), &p);
                knotBlock[static_cast<size_t>(k)] = SpiroKnot{};
                knotBlock[static_cast<size_t>(k)].x = p.x;
                knotBlock[static_cast<size_t>(k)].y = p.y;
                knotBlock[static_cast<size_t>(k)].type = kSpiroSmooth;
            }
            double x = 0, y = 0;
            if (SpiroPointAt(knotBlock.data(), railCount, i - 1, u, &x, &y) == kSpiroSolveFailed) return kErrSpiroSolve;
            samples[m] = Vec2{x, y};
        }
        Vec2 h1{}, h2{};
        FitBezierFixedEnds(samples, kSamples, h1, h2);
        if (anchors.empty()) anchors.push_back(HostSegment{ToHost(samples[0]), ToHost(samples[0]), ToHost(samples[0]), 1});
        anchors.back().out = ToHost(h1);
        const HostPoint end = ToHost(samples[kSamples - 1]);
        anchors.push_back(HostSegment{end, ToHost(h2), end, 1});
    }

    // Placed between rails i - 1 and i, with the style of rail i - 1.
    const HostArt below = rails[static_cast<size_t>(i - 1)];
    HostArt rail = nullptr;
    if (HostErr err = suites::Art->NewArt(kHostArtPath, kHostPlaceAbove, below, &rail)) return err;
    HostPathStyle style{};
    int32_t flag = 0;
    if (suites::PathStyle->GetPathStyle(below, &style, &flag) == 0)
        if (HostErr err = suites::PathStyle->SetPathStyle(rail, &style)) return err;
    if (HostErr err = suites::Path->SetClosed(rail, 0)) return err;
    const auto count = static_cast<int16_t>(anchors.size());
    if (HostErr err = suites::Path->SetAnchorCount(rail, count)) return err;
    if (HostErr err = suites::Path->SetAnchors(rail, 0, count, anchors.data())) return err;
    return suites::Art->SetArtUserAttr(rail, kHostArtSelected, kHostArtSelected);
}
