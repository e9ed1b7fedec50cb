// Black/white fusing links: which line ends are joined, the records stored in
// the paths' dictionaries, and how the incremental update follows edits.
#include "engine/blend_links.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "engine_document_fixture.h"
#include "host/model/width_profile.h"

namespace {

using engine_test::EngineDocumentTest;

class BlendLinksTest : public EngineDocumentTest {
public:
    HostLayer Lines() { return Doc().LayerAt(kLinesLayer)->Handle(); }
    HostArt Line(std::vector<HostPoint> points, bool white, double width = 1, bool closed = false) {
        const HostArt path = MakePath(LayerGroup(kLinesLayer), points, width, closed);
        Model(path).Path()->style.strokeColor.components[0] = white ? 0.0 : 1.0;
        return path;
    }
    // The stored record of a slot, or none.
    bool Stored(HostArt path, int32_t slot, BlendLink& out) {
        const auto* bytes = Model(path).Dict().Get<host::Bytes>(BlendLinkKey(slot));
        if (!bytes) return false;
        EXPECT_EQ(bytes->size(), 48u);
        std::memcpy(&out, bytes->data(), std::min<size_t>(48, bytes->size()));
        return true;
    }
    // Every slot's stored bytes of the paths, empty for none.
    std::vector<std::string> StoredBytes(const std::vector<HostArt>& paths) {
        std::vector<std::string> all;
        for (HostArt p : paths)
            for (int32_t s = 0; s < kBlendSlotCount; ++s) {
                const auto* bytes = Model(p).Dict().Get<host::Bytes>(BlendLinkKey(s));
                all.push_back(bytes ? std::string(bytes->begin(), bytes->end()) : std::string());
            }
        return all;
    }
    int32_t LinkCount(HostArt path) {
        BlendLink l;
        int32_t n = 0;
        for (int32_t s = 0; s < kBlendSlotCount; ++s) n += Stored(path, s, l);
        return n;
    }
    void ExpectLink(HostArt path, int32_t slot, BlendLink want) {
        BlendLink got{};
        ASSERT_TRUE(Stored(path, slot, got)) << BlendLinkKey(slot);
        EXPECT_DOUBLE_EQ(got.position, want.position) << BlendLinkKey(slot);
        EXPECT_DOUBLE_EQ(got.distance, want.distance) << BlendLinkKey(slot);
        EXPECT_DOUBLE_EQ(got.partnerPosition, want.partnerPosition) << BlendLinkKey(slot);
        EXPECT_DOUBLE_EQ(got.partnerDistance, want.partnerDistance) << BlendLinkKey(slot);
        EXPECT_EQ(got.partnerSlot, want.partnerSlot) << BlendLinkKey(slot);
        EXPECT_EQ(got.partner, want.partner) << BlendLinkKey(slot);
    }
};

TEST_F(BlendLinksTest, AnAntiParallelPairStoresExactlyFourMirroredRecords) {
    const HostArt a = Line({{0, 0}, {10, 0}}, false);
    const HostArt b = Line({{10, 1}, {0, 1}}, true);
    ASSERT_EQ(ComputeBlendLinks(Lines()), 0);
    ExpectLink(a, 0, {1.0, 1, 1.0, 1, 0, 0, b});
    ExpectLink(a, 1, {0.0, 1, 0.0, 1, 1, 0, b});
    ExpectLink(b, 0, {1.0, 1, 1.0, 1, 0, 0, a});
    ExpectLink(b, 1, {0.0, 1, 0.0, 1, 1, 0, a});
    EXPECT_EQ(LinkCount(a), 2);
    EXPECT_EQ(LinkCount(b), 2);
    EXPECT_EQ(Model(a).Dict().Size(), 2u);
    EXPECT_EQ(Model(b).Dict().Size(), 2u);
    BlendLink read[kBlendSlotCount];
    EXPECT_EQ(ReadBlendLinks(a, read), 0);
    EXPECT_EQ(read[0].partner, b);
    EXPECT_EQ(read[2].partner, nullptr);
}

// Partners of A black (0, 0)-(10, 0) that must never link.
TEST_F(BlendLinksTest, LinesThatCannotFuseAreNeverLinked) {
    const struct {
        const char* name;
        std::function<HostArt(BlendLinksTest&)> make;
    } cases[] = {
        {"same colour", [](BlendLinksTest& t) { return t.Line({{10, 1}, {0, 1}}, false); }},
        {"at an angle", [](BlendLinksTest& t) { return t.Line({{0, 1}, {6, 9}}, true); }},
        {"closed", [](BlendLinksTest& t) { return t.Line({{10, 1}, {0, 1}, {5, 3}}, true, 1, true); }},
        {"single anchor", [](BlendLinksTest& t) { return t.Line({{5, 1}}, true); }},
        {"unstroked", [](BlendLinksTest& t) { return t.Line({{10, 1}, {0, 1}}, true, 0); }},
        {"one-sided width",
         [](BlendLinksTest& t) {
             const HostArt p = t.Line({{10, 1}, {0, 1}}, true);
             t.Model(p).Path()->widthProfile.points = {{0, 0.5, 0}, {1, 0.7, 0}};
             return p;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Doc().LayerAt(kLinesLayer)->Group();
        const HostArt a = Line({{0, 0}, {10, 0}}, false);
        const HostArt b = c.make(*this);
        ASSERT_EQ(ComputeBlendLinks(Lines()), 0);
        EXPECT_EQ(LinkCount(a), 0);
        EXPECT_EQ(LinkCount(b), 0);
        Doc().DisposeArt(Model(a));
        Doc().DisposeArt(Model(b));
    }
}

TEST_F(BlendLinksTest, ALayerWithOnePathIsLeftAsItIs) {
    const HostArt a = Line({{0, 0}, {10, 0}}, false);
    Model(a).Dict().Set(BlendLinkKey(0), host::Bytes(48, 0));
    ASSERT_EQ(ComputeBlendLinks(Lines()), 0);
    EXPECT_EQ(Model(a).Dict().Size(), 1u);
}

TEST_F(BlendLinksTest, TheCloserPartnerWinsAndATieKeepsTheFirst) {
    const HostArt a = Line({{0, 0}, {10, 0}}, false);
    const HostArt far = Line({{10, 2}, {0, 2}}, true);
    const HostArt near = Line({{10, 1}, {0, 1}}, true);
    const HostArt tie = Line({{10, -1}, {0, -1}}, true);  // right of A at the same distance
    ASSERT_EQ(ComputeBlendLinks(Lines()), 0);
    BlendLink l{};
    ASSERT_TRUE(Stored(a, 0, l));
    EXPECT_EQ(l.partner, near);
    ASSERT_TRUE(Stored(a, 2, l));
    EXPECT_EQ(l.partner, tie);
    EXPECT_EQ(LinkCount(far), 0);
}

// A line moved exactly onto a linked line of its colour that lies behind it in
// the path list ties with it for the partner: the incremental update gives the
// partner to the earlier line, as the full recompute does, and not to the link
// it already held.
TEST_F(BlendLinksTest, ATieMetByTheIncrementalUpdateGoesAsInTheFullRecompute) {
    const HostArt a = Line({{0, 0}, {10, 0}}, false);
    const HostArt copy = Line({{10, 31}, {0, 31}}, true);  // out of reach for now
    const HostArt b = Line({{10, 1}, {0, 1}}, true);
    ASSERT_EQ(UpdateBlendLinksIncremental(Lines()), 0);
    ASSERT_EQ(LinkCount(b), 2);
    MovePath(copy, 0, -30);
    ASSERT_EQ(UpdateBlendLinksIncremental(Lines()), 0);
    const std::vector<std::string> incremental = StoredBytes({a, copy, b});
    ASSERT_EQ(ComputeBlendLinks(Lines()), 0);
    EXPECT_EQ(StoredBytes({a, copy, b}), incremental);
    EXPECT_EQ(LinkCount(copy), 2);
    EXPECT_EQ(LinkCount(b), 0);
}

TEST_F(BlendLinksTest, DeletingAPartnerClearsTheLinkAtTheNextIncrementalUpdate) {
    const HostArt a = Line({{0, 0}, {10, 0}}, false);
    const HostArt b = Line({{10, 1}, {0, 1}}, true);
    Line({{0, 30}, {10, 30}}, false);  // keeps the layer at two paths after the delete
    ASSERT_EQ(UpdateBlendLinksIncremental(Lines()), 0);
    EXPECT_EQ(LinkCount(a), 2);
    ASSERT_EQ(UpdateBlendLinksIncremental(Lines()), 0);
    EXPECT_EQ(LinkCount(a), 2) << "nothing changed";
    Doc().DisposeArt(Model(b));
    ASSERT_EQ(UpdateBlendLinksIncremental(Lines()), 0);
    EXPECT_EQ(LinkCount(a), 0);
}

TEST_F(BlendLinksTest, MovingALineAwayUnlinksItAndTheStampNeverGoesBack) {
    const HostArt a = Line({{0, 0}, {10, 0}}, false);
    const HostArt b = Line({{10, 1}, {0, 1}}, true);
    ASSERT_EQ(UpdateBlendLinksIncremental(Lines()), 0);
    ASSERT_EQ(LinkCount(b), 2);
    for (int i = 0; i < 5; ++i) MovePath(b, 0, 20);  // its stamp runs several ahead
    // A stale partner in A's free slot marks A with the stored stamp + 1.
    BlendLink stale{0, 1, 0, 1, 0, 0, reinterpret_cast<HostArt>(uintptr_t{0x7fff0000})};
    Model(a).Dict().Set(BlendLinkKey(3), host::Bytes(reinterpret_cast<uint8_t*>(&stale),
                                                     reinterpret_cast<uint8_t*>(&stale) + 48));
    ASSERT_EQ(UpdateBlendLinksIncremental(Lines()), 0);
    EXPECT_EQ(LinkCount(a), 0);
    EXPECT_EQ(LinkCount(b), 0);
    const auto* stamp = Model(LayerGroup(kLinesLayer)).Dict().Get<int64_t>("timeStamp");
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(static_cast<uint64_t>(*stamp), Model(b).Stamp()) << "the newest stamp is kept";
    const uint64_t writes = host::Dictionary::WriteCount();
    ASSERT_EQ(UpdateBlendLinksIncremental(Lines()), 0);
    EXPECT_EQ(host::Dictionary::WriteCount(), writes) << "an unchanged layer is not matched again";
}

// An edit's layers are matched when their art changes; the update that
// follows finds them matched and writes nothing.
TEST_F(BlendLinksTest, AnEditMatchesItsLayerOnce) {
    const HostArt a = Line({{0, 0}, {10, 0}}, false);
    const HostArt b = Line({{10, 1}, {0, 1}}, true);
    ASSERT_EQ(UpdateBlendLinksIncremental(Lines()), 0);
    MovePath(b, 0, 0.5);
    ASSERT_EQ(ComputeBlendLinks(Lines()), 0);
    EXPECT_EQ(LinkCount(a), 2);
    const uint64_t writes = host::Dictionary::WriteCount();
    ASSERT_EQ(UpdateBlendLinksIncremental(Lines()), 0);
    EXPECT_EQ(host::Dictionary::WriteCount(), writes) << "matched again";
    EXPECT_EQ(LinkCount(b), 2);
}

TEST_F(BlendLinksTest, LinksToPathsOfAnEarlierRunAreRelinked) {
    const HostArt a = Line({{0, 0}, {10, 0}}, false);
    const HostArt b = Line({{10, 1}, {0, 1}}, true);
    // As read from a file: a partner handle the run never handed out, and the
    // bookkeeping of an update that covered every path.
    BlendLink stale{1, 1, 1, 1, 0, 0, reinterpret_cast<HostArt>(uintptr_t{0x7fff0000})};
    Model(a).Dict().Set(BlendLinkKey(0), host::Bytes(reinterpret_cast<uint8_t*>(&stale),
                                                     reinterpret_cast<uint8_t*>(&stale) + 48));
    host::Dictionary& group = Model(LayerGroup(kLinesLayer)).Dict();
    group.Set("pathCount", int32_t{2});
    group.Set("timeStamp", static_cast<int64_t>(std::max(Model(a).Stamp(), Model(b).Stamp())));
    ASSERT_EQ(UpdateBlendLinksIncremental(Lines()), 0);
    BlendLink l{};
    ASSERT_TRUE(Stored(a, 0, l));
    EXPECT_EQ(l.partner, b);
    ASSERT_TRUE(Stored(b, 0, l));
    EXPECT_EQ(l.partner, a);
}

// A layer of many black and white lines, wavy and overlapping: the index
// finds exactly the links of the all-pairs search.
TEST_F(BlendLinksTest, TheIndexGivesTheLinksOfTheAllPairsSearch) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<HostArt> paths;
    for (int i = 0; i < 160; ++i) {
        const double y = i * 0.9 + u(random) * 0.8, x0 = u(random) * 60, len = 10 + u(random) * 60;
        const bool reverse = u(random) < 0.5;
        std::vector<HostPoint> pts;
        for (int k = 0; k <= 4; ++k) pts.push_back({x0 + len * k / 4, y + 0.6 * std::sin(k + i)});
        if (reverse) std::reverse(pts.begin(), pts.end());
        paths.push_back(Line(pts, u(random) < 0.5, 0.05 + u(random) * 0.2));
    }
    auto snapshot = [&] { return StoredBytes(paths); };
    ASSERT_EQ(ComputeBlendLinks(Lines(), true), 0);
    const auto reference = snapshot();
    size_t linked = 0;
    for (const std::string& s : reference) linked += !s.empty();
    EXPECT_GT(linked, 40u) << "the layer must link plenty of ends";
    for (HostArt p : paths) Model(p).Dict().Clear();
    ASSERT_EQ(ComputeBlendLinks(Lines()), 0);
    EXPECT_EQ(snapshot(), reference);
}

// Lines far out, at coordinates too far apart to subtract, and with anchors
// that are not numbers: the index still agrees with the all-pairs search.
TEST_F(BlendLinksTest, FarAndBrokenCoordinatesKeepTheIndexInStep) {
    std::vector<HostArt> paths{Line({{0, 0}, {10, 0}}, false), Line({{10, 1}, {0, 1}}, true),
                               Line({{-1e308, 0}, {-9e307, 0}}, true), Line({{1e308, 5}, {9e307, 5}}, false),
                               Line({{NAN, 2}, {3, 2}}, true), Line({{1e300, 1e300}, {1e300, 1e300 + 1e290}}, true)};
    auto snapshot = [&] { return StoredBytes(paths); };
    ASSERT_EQ(ComputeBlendLinks(Lines(), true), 0);
    const auto reference = snapshot();
    for (HostArt p : paths) Model(p).Dict().Clear();
    ASSERT_EQ(ComputeBlendLinks(Lines()), 0);
    EXPECT_EQ(snapshot(), reference);
    EXPECT_EQ(LinkCount(paths[0]), 2);
}

}  // namespace
