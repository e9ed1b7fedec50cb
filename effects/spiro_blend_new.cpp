// "New" of the spiro blend: rails between the knots of two cross-curves.
#include <array>

#include "effects/blend_steps.h"
#include "effects/spiro_blend_plugin_group.h"
#include "shell/result_codes.h"
#include "shell/suites.h"

namespace {

// The straight rail from P to Q, its handles at a third and two thirds.
HostErr WriteStraightRail(HostArt rail, const HostPoint& p, const HostPoint& q) {
    HostSegment anchors[2]{};
    anchors[0].p = anchors[0].in = p;
    suites::RealMath->MixPoints(&p, &q, 0.6667, &anchors[0].out);
    anchors[1].p = anchors[1].out = q;
    suites::RealMath->MixPoints(&p, &q, 0.3333, &anchors[1].in);
    if (HostErr err = suites::Path->SetAnchorCount(rail, 2)) return err;
    return suites::Path->SetAnchors(rail, 0, 2, anchors);
}

HostErr MakeRails(HostArt edit, HostArt first, HostArt second, const int16_t* map1, const int16_t* map2,
                  int32_t count) {
    HostPathStyle style{};
    int32_t flag = 0;
    if (HostErr err = suites::PathStyle->GetPathStyle(first, &style, &flag)) return err;
    for (int32_t i = 0; i < count; ++i) {
        HostSegment a{}, b{};
        if (HostErr err = suites::Path->GetAnchors(first, map1[i], 1, &a)) return err;
        if (HostErr err = suites::Path->GetAnchors(second, map2[i], 1, &b)) return err;
        HostArt rail = nullptr;
        if (HostErr err = suites::Art->NewArt(kHostArtPath, kHostPlaceInsideFirst, edit, &rail)) return err;
        if (HostErr err = suites::PathStyle->SetPathStyle(rail, &style)) return err;
        if (HostErr err = suites::Path->SetClosed(rail, 0)) return err;
        if (HostErr err = WriteStraightRail(rail, a.p, b.p)) return err;
    }
    return 0;
}

}  // namespace

HostErr SpiroBlendPluginGroup::MakeSpiroBlendArt(HostArt first, HostArt second, float steps) {
    std::array<int16_t, kSpiroMapCapacity> secondMap{};
    int32_t secondCount = 0;
    ReadSpiroMap(first, knotMap_.data(), knotCount_);
    ReadSpiroMap(second, secondMap.data(), secondCount);
    const int32_t rails = knotCount_ < secondCount ? knotCount_ : secondCount;
    // Paths that are no cross-curves of a blend have no knots to join.
    if (rails == 0) return kErrBadArt;

    HostArt art = nullptr;
    HostErr err = suites::Art->NewArt(kHostArtPlugin, kHostPlaceAbove, first, &art);
    if (err == 0) err = suites::PluginGroup->AttachPluginGroup(art, Group());
    if (err == 0) {
        FloatArray counts;
        counts.Append(BoundedBlendSteps(steps));
        err = WriteBlendSteps(art, counts);
    }
    HostArt edit = nullptr;
    if (err == 0) err = suites::PluginGroup->GetPluginArtEditArt(art, &edit);
    if (err == 0) err = MakeRails(edit, first, second, knotMap_.data(), secondMap.data(), rails);
    if (err == 0) err = suites::Art->DisposeArt(first);
    if (err == 0) err = suites::Art->DisposeArt(second);
    // A blend half made is taken back, the source paths with it.
    if (err != 0) suites::Undo->UndoToStepStart();
    return err;
}
