// AI Hit Test Suite, AI Art Suite function 19 and the annotation pieces a
// tool uses: what lies under a point (anchor before direction point before
// segment, the topmost art first, plug-in art reported for its result),
// hits as handles, and invalidated areas drawn with what the tool highlights.
#include <gtest/gtest.h>

#include <cmath>

#include "document_fixture.h"
#include "host/tool_messages.h"

namespace host_tests {
namespace {

class HitTestSuiteTest : public DocumentTest {
protected:
    HitTestSuiteTest() {
        hits = AcquireTable<HostHitTestSuite>(host, kHostHitTestSuite, kHostHitTestSuiteVersion);
        annotator = AcquireTable<HostAnnotatorSuite>(host, kHostAnnotatorSuite, kHostAnnotatorSuiteVersion);
        draw = AcquireTable<HostDrawArtSuite>(host, kHostDrawArtSuite, kHostDrawArtSuiteVersion);
    }
    // An open path from (0, 0) to (100, 0) with handles at (30, 20) and (70, 20).
    HostArt Arc(HostArt parent) {
        // The first anchor's in point and the last anchor's out point equal their anchors. That
        // leaves (30, 20) as anchor 0's out point and (70, 20) as anchor 1's in point, the only
        // direction points off an anchor.
        const HostArt path = MakePath(parent);
        Model(path).Path()->anchors = {host::Anchor{{0, 0}, {0, 0}, {30, 20}, 0},
                                       host::Anchor{{100, 0}, {70, 20}, {100, 0}, 0}};
        return path;
    }
    // The record of a hit test of the art at p (a record without art: nothing hit).
    HostHitRecord Hit(HostArt a, HostPoint p) {
        // The record starts with -1 and null fields, so a field the suite never writes shows up as
        // a mismatch instead of looking like a real hit.
        HostHit hit = nullptr;
        EXPECT_EQ(hits->HitTest(a, &p, 0, &hit), kHostOK);
        HostHitRecord record{-1, -1, -1, nullptr, -1};
        EXPECT_EQ(hits->GetHitRecord(hit, &record), kHostOK);
        EXPECT_EQ(hits->ReleaseHit(hit), kHostOK);
        // Every call to Hit also checks that ReleaseHit kills the handle, since the same handle is
        // asked for its record again.
        EXPECT_EQ(hits->GetHitRecord(hit, &record), kHostErrBadHandle) << "a released hit is gone";
        return record;
    }

    const HostHitTestSuite* hits = nullptr;
    const HostAnnotatorSuite* annotator = nullptr;
    const HostDrawArtSuite* draw = nullptr;
};

TEST_F(HitTestSuiteTest, AnAnchorWinsOverADirectionPointAndThatOverTheSegment) {
    const HostArt path = Arc(LayerGroup(0));
    struct Case {
        const char* what;
        bool selected;
        HostPoint p;
        int32_t where;
        int16_t part, segment;
    };
    // (50, 15) lies exactly on the curve at t = 0.5: x = 0.375·30 + 0.375·70 + 0.125·100 = 50, and
    // y = 0.375·20 + 0.375·20 = 15. That is why t is expected near 0.5. (50, 20) is 5 points off
    // the curve, and these cases expect no hit there.
    const Case cases[] = {
        {"on the first anchor", false, {1, 1}, 0, kHostHitAnchor, 0},
        {"on the last anchor", false, {99, -2}, 0, kHostHitAnchor, 1},
        {"a direction point of a path not selected is no hit", false, {30, 20}, -1, -1, -1},
        {"the out direction point of a selected path", true, {30, 19}, 0, kHostHitOutHandle, 0},
        {"the in direction point", true, {71, 20}, 0, kHostHitInHandle, 1},
        {"the middle of the segment: the segment ends at anchor 1", false, {50, 15}, 1, kHostHitSegment, 1},
        {"beyond the tolerance", false, {50, 20}, -1, -1, -1},
    };
    for (const Case& c : cases) {
        // The selected bit is set or cleared in every case, so one case's selection never carries
        // into the next.
        doc->SetAttributes(Model(path), kHostArtSelected, c.selected ? kHostArtSelected : 0);
        // A null art asks about the whole document.
        const HostHitRecord record = Hit(nullptr, c.p);
        if (c.where < 0) {
            EXPECT_EQ(record.art, nullptr) << c.what;
            continue;
        }
        EXPECT_EQ(record.art, path) << c.what;
        EXPECT_EQ(record.where, c.where) << c.what;
        EXPECT_EQ(record.part, c.part) << c.what;
        EXPECT_EQ(record.segment, c.segment) << c.what;
        if (c.part == kHostHitSegment) {
            EXPECT_NEAR(record.t, 0.5, 1e-6) << c.what;
        }
    }
}

TEST_F(HitTestSuiteTest, PluginArtIsReportedForItsResultAndItsGroupsForTheirPaths) {
    const HostArt plugin = MakePluginArt(LayerGroup(0));
    const HostArt shown = Arc(ResultGroup(plugin));
    const HostArt edited = Arc(EditGroup(plugin));
    // Only the edit group's copy reaches (100, 50); the shown copy still ends at (100, 0). A hit
    // there can therefore come only from the edit group.
    Model(edited).Path()->anchors[1].point = HostPoint{100, 50};
    EXPECT_EQ(Hit(nullptr, {1, 1}).art, plugin) << "the document: the plug-in art";
    EXPECT_EQ(Hit(plugin, {1, 1}).art, plugin) << "the plug-in art itself";
    EXPECT_EQ(Hit(ResultGroup(plugin), {1, 1}).art, shown) << "its result group: the path";
    EXPECT_EQ(Hit(EditGroup(plugin), {100, 50}).art, edited) << "its edit group: the path";
    EXPECT_EQ(Hit(nullptr, {100, 50}).art, nullptr) << "the edit group is not what the document shows";

    const HostArt top = Arc(LayerGroup(0));
    // Placed first inside layer 0's group, the new arc lies over the plug-in art, which covers the
    // same point (1, 1).
    ASSERT_EQ(art->ReorderArt(top, kHostPlaceInsideFirst, LayerGroup(0)), kHostOK);
    EXPECT_EQ(Hit(nullptr, {1, 1}).art, top) << "the topmost art first";
    // Visibility is changed in the model directly, not through a suite.
    doc->LayerAt(0)->visible = false;
    EXPECT_EQ(Hit(nullptr, {1, 1}).art, nullptr) << "hidden layers are not hit";
}

TEST_F(HitTestSuiteTest, BadArgumentsGetCodesAndArtValidityFollowsDisposal) {
    HostHit hit = nullptr;
    const HostPoint p{0, 0};
    EXPECT_EQ(hits->HitTest(ForeignArt(), &p, 0, &hit), kHostErrBadHandle);
    EXPECT_EQ(hits->HitTest(nullptr, nullptr, 0, &hit), kHostErrBadParam);
    // A point that is not a number is not refused: the call succeeds with an empty record, and its
    // handle still has to be released.
    const HostPoint notANumber{NAN, 0};
    ASSERT_EQ(hits->HitTest(nullptr, &notANumber, 0, &hit), kHostOK);
    HostHitRecord record{};
    ASSERT_EQ(hits->GetHitRecord(hit, &record), kHostOK);
    EXPECT_EQ(record.art, nullptr);
    EXPECT_EQ(hits->ReleaseHit(hit), kHostOK);
    // A second release of the same handle is refused.
    EXPECT_EQ(hits->ReleaseHit(hit), kHostErrBadHandle);

    const HostArt path = Arc(LayerGroup(0));
    EXPECT_EQ(art->ValidArt(path, 1), 1);
    ASSERT_EQ(art->DisposeArt(path), kHostOK);
    EXPECT_EQ(art->ValidArt(path, 1), 0);
    EXPECT_EQ(art->ValidArt(nullptr, 1), 0);
    EXPECT_EQ(art->ValidArt(ForeignArt(), 1), 0);
}

TEST_F(HitTestSuiteTest, AnInvalidatedAreaIsDrawnByTheActiveAnnotatorsAfterwards) {
    const HostArt path = Arc(LayerGroup(0));
    auto record = std::make_unique<host::AnnotatorRecord>();
    record->active = true;
    // The record moves into the host's annotator registry, and the returned handle is the subject
    // the draw message is expected to carry.
    const auto handle = host.annotators.Add<HostAnnotator>(std::move(record));
    int draws = 0;
    // Every message passes through this sink; only the annotation draw message is counted. The
    // highlight call made inside it is the one that must succeed.
    host.messageSink = [&](const char* caller, const char* selector, void* subject, HostArt, void*) -> HostErr {
        if (std::string(caller) != "AI Annotation" || std::string(selector) != "AI Draw") return kHostOK;
        EXPECT_EQ(subject, reinterpret_cast<void*>(handle));
        ++draws;
        const HostColor16 magenta{0xFFFF, 0, 0xFFFF};
        EXPECT_EQ(draw->DrawArtHighlight(path, &magenta, 1.0), kHostOK);
        return kHostOK;
    };
    const HostColor16 gray{1, 1, 1};
    // Outside an annotation draw a highlight is refused, and this call leaves no entry in the
    // highlights checked below.
    EXPECT_EQ(draw->DrawArtHighlight(path, &gray, 1.0), kHostErrBadParam) << "only while annotations are drawn";
    // With no area invalidated, drawing sends no draw message.
    host::DrawInvalidatedAnnotations(host);
    EXPECT_EQ(draws, 0) << "nothing invalidated";
    const HostRect area{0, 0, 10, 10};
    ASSERT_EQ(annotator->InvalidateRect(&area), kHostOK);
    const HostRect bad{0, NAN, 10, 10};
    EXPECT_EQ(annotator->InvalidateRect(&bad), kHostErrBadParam);
    host::DrawInvalidatedAnnotations(host);
    EXPECT_EQ(draws, 1);
    // Only the magenta highlight made during the draw is recorded, with its art and colour.
    ASSERT_EQ(host.tools.highlights.size(), 1u);
    EXPECT_EQ(host.tools.highlights[0].art, path);
    EXPECT_EQ(host.tools.highlights[0].color.red, 0xFFFF);
    // Drawing uses up the invalidation, so a second pass with nothing new invalidated sends no
    // message.
    host::DrawInvalidatedAnnotations(host);
    EXPECT_EQ(draws, 1) << "drawn once for one invalidation";
}

}  // namespace
}  // namespace host_tests
