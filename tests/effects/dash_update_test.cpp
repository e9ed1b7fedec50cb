// The update of dash art over the original image: which pieces it writes and
// where, that updates repeat exactly, and the faults of the update mended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "dash_fixture.h"
#include "effects/dash_seed.h"
#include "engine/engine_document_fixture.h"

namespace dash_test {
namespace {

// The image's gray 255 (white) on the left quarter, 200 (light) to x = 100,
// 40 (dark) beyond.
uint8_t ThreeBands(int32_t column, int32_t) { return column < 50 ? 255 : column < 100 ? 200 : 40; }

struct PieceInfo {
    std::string name;
    double factor;
    HostPoint a, b;
    int16_t dashes;
};

PieceInfo Info(DashTest& t, HostArt path) {
    const host::PathData& data = *t.Model(path).Path();
    PieceInfo info{t.Name(path), data.style.miterLimit, data.anchors.front().point, data.anchors.back().point,
                   data.style.dashCount};
    return info;
}

std::vector<PieceInfo> Pieces(DashTest& t, HostArt dashArt) {
    std::vector<PieceInfo> pieces;
    for (HostArt p : t.PathsBelow(t.Result(dashArt))) pieces.push_back(Info(t, p));
    return pieces;
}

using DashUpdate = DashTest;

TEST_F(DashUpdate, PiecesFollowTheImageAndNoneLiesOverWhite) {
    MakeOriginal(200, 100, ThreeBands);
    SetDash(50, 1.0f);
    const HostArt line = MakeLine(Lines(), {{5, 50}, {195, 50}});
    const HostArt art = Wrap(line);
    EXPECT_EQ(Name(Result(art)), "[-.]");
    EXPECT_EQ(Children(Edit(art)), std::vector<HostArt>{line});
    int dashPieces = 0, solidPieces = 0;
    for (const PieceInfo& p : Pieces(*this, art)) {
        EXPECT_EQ(p.dashes, 0);
        if (p.name == "[-]") {
            ++dashPieces;
            EXPECT_TRUE(p.factor == 1.25 || p.factor == 1.5) << p.factor;
            // Light ground only: the dash pieces lie between x = 50 and 100.
            EXPECT_GE(std::min(p.a.x, p.b.x), 49.5);
            EXPECT_LE(std::max(p.a.x, p.b.x), 100.5);
        } else {
            ++solidPieces;
            // The dark band is one solid piece ending where the path ends,
            // its cut end a round cap of length 2.
            EXPECT_EQ(p.name, "(2,)") << p.name;
            EXPECT_GE(std::min(p.a.x, p.b.x), 98.0);
            EXPECT_NEAR(p.b.x, 195, 1e-9);
        }
    }
    EXPECT_GT(dashPieces, 10);
    EXPECT_EQ(solidPieces, 1);
}

TEST_F(DashUpdate, TwoUpdatesGiveIdenticalPieces) {
    MakeOriginal(200, 100, [](int32_t c, int32_t r) { return static_cast<uint8_t>(120 + (c * 7 + r * 3) % 120); });
    SetDash(60, 1.2f);
    const HostArt art = Wrap(MakeLine(Lines(), {{2, 20}, {60, 70}, {198, 40}}));
    const std::vector<PieceInfo> first = Pieces(*this, art);
    ASSERT_EQ(gDashGroup.UpdateDashArt(art), 0);
    const std::vector<PieceInfo> second = Pieces(*this, art);
    ASSERT_GT(first.size(), 20u);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].name, second[i].name);
        EXPECT_EQ(first[i].factor, second[i].factor);
        EXPECT_EQ(first[i].a.x, second[i].a.x);
        EXPECT_EQ(first[i].a.y, second[i].a.y);
        EXPECT_EQ(first[i].b.x, second[i].b.x);
    }
}

TEST_F(DashUpdate, AStretchOfSamplesEndingOnTheLastSampleStaysInsideTheSamples) {
    // Solid to the very end, and a dashed run of one sample at the end: every
    // place is read from samples that exist (the arrays assert their bounds).
    MakeOriginal(200, 100, [](int32_t c, int32_t) -> uint8_t { return c < 150 ? 200 : 20; });
    SetDash(50, 1.0f);
    const HostArt solidEnd = Wrap(MakeLine(Lines(), {{60, 50}, {199, 50}}));
    EXPECT_FALSE(Pieces(*this, solidEnd).empty());
    MakeOriginal(200, 100, [](int32_t c, int32_t) -> uint8_t { return c < 100 ? 255 : 200; });
    const HostArt dashedEnd = Wrap(MakeLine(Lines(), {{10, 30}, {100.2, 30}}));
    for (const PieceInfo& p : Pieces(*this, dashedEnd)) EXPECT_TRUE(std::isfinite(p.a.x) && std::isfinite(p.b.x));
}

TEST_F(DashUpdate, AFirstSegmentOfNoLengthIsSampledOnce) {
    MakeFlatOriginal(200);
    SetDash(50, 1.0f);
    const HostArt art = Wrap(MakeLine(Lines(), {{20, 50}, {20, 50}, {120, 50}}));
    const std::vector<PieceInfo> pieces = Pieces(*this, art);
    ASSERT_GT(pieces.size(), 20u);
    for (const PieceInfo& p : pieces) {
        EXPECT_TRUE(std::isfinite(p.a.x) && std::isfinite(p.a.y) && std::isfinite(p.b.x)) << p.name;
        EXPECT_GE(std::min(p.a.x, p.b.x), 20.0 - 1e-9);
    }
}

TEST_F(DashUpdate, DashSizesThatAreNoPositiveNumberLeaveTheLayerUndashed) {
    MakeFlatOriginal(200);
    for (const float size : {0.0f, -2.0f, std::nanf(""), INFINITY}) {
        SetDash(50, size);
        const HostArt line = MakeLine(Lines(), {{10, 50}, {190, 50}});
        const HostArt art = Wrap(line);
        // The update did not dash: the line stands above its (empty) dash art.
        EXPECT_EQ(Parent(line), Lines()) << size;
        EXPECT_TRUE(Children(Result(art)).empty()) << size;
    }
    // A tiny positive size is held to the smallest size and finishes.
    SetDash(50, 1e-30f);
    const HostArt art = Wrap(MakeLine(Lines(), {{10, 50}, {30, 50}}));
    EXPECT_GT(PathsBelow(Result(art)).size(), 100u);
}

TEST_F(DashUpdate, AnUpdateThatDashedNothingLeavesNoCopiesBehind) {
    MakeFlatOriginal(200);
    SetDash(50, 1.0f);
    const HostArt line = MakeLine(Lines(), {{10, 50}, {190, 50}});
    const HostArt other = MakeLine(Lines(), {{10, 40}, {190, 40}}, 0);  // no dash pattern
    const HostArt art = Wrap(line);
    ASSERT_EQ(Doc().MoveArt(Model(other), kHostPlaceInsideLast, Model(Edit(art))), kHostOK);
    Model(line).Path()->style.dashCount = 0;  // the user made the line solid
    ASSERT_EQ(gDashGroup.UpdateDashArt(art), 0);
    EXPECT_TRUE(Children(Result(art)).empty());
    EXPECT_TRUE(Children(Edit(art)).empty());
    EXPECT_EQ(Parent(line), Lines());
    EXPECT_EQ(Parent(other), Lines());
}

TEST_F(DashUpdate, ANestedSingleMemberDoesNotMergeTheNextMembersPieces) {
    MakeFlatOriginal(200);
    SetDash(50, 1.0f);
    const HostArt top = MakeLine(Lines(), {{10, 80}, {190, 80}});
    const HostArt art = Wrap(top);
    const HostArt group = Make(host::ArtType::group, Edit(art));
    MakeLine(group, {{10, 20}, {190, 20}});
    ASSERT_EQ(gDashGroup.UpdateDashArt(art), 0);
    // Pieces lying in the result group itself belong to the nested group's
    // only member; the top line's pieces are in a group of their own.
    int direct = 0;
    for (HostArt child : Children(Result(art))) {
        if (!Model(child).Path()) continue;
        ++direct;
        EXPECT_NEAR(Model(child).Path()->anchors.front().point.y, 20, 1e-9);
    }
    EXPECT_GT(direct, 0);
}

TEST_F(DashUpdate, AFailingMemberEndsTheUpdateWithItsCode) {
    MakeFlatOriginal(200);
    SetDash(50, 1.0f);
    const HostArt art = Wrap(MakeLine(Lines(), {{10, 50}, {190, 50}}));
    engine_test::SuiteOverride<HostPathStyleSuite> styles(suites::PathStyle);
    styles.Slots().GetPathStyle = [](HostArt, HostPathStyle*, int32_t*) -> HostErr { return engine_test::kInjected; };
    EXPECT_EQ(gDashGroup.UpdateDashArt(art), engine_test::kInjected);
}

TEST_F(DashUpdate, AWhiteLineDashesWhereTheImageIsDark) {
    MakeOriginal(200, 100, ThreeBands);
    SetDash(50, 1.0f);
    const HostArt line = MakeLine(Lines(), {{5, 50}, {195, 50}});
    Model(line).Path()->style.strokeColor = host::Color{host::kColorGray, {0, 0, 0, 0}};
    const HostArt art = Wrap(line);
    // Inverted: the white band is solid (darkness 1), the light band solid
    // too (0.78 > 0.5), the dark band dashed.
    for (const PieceInfo& p : Pieces(*this, art)) {
        if (p.name == "[-]") {
            EXPECT_GE(std::min(p.a.x, p.b.x), 99.0);
        }
    }
}

struct SeedCase {
    double x;
    int32_t seed;
};

TEST(DashSeed, TheStartTimes123456TruncatedAndWrappedBeyond32Bits) {
    const SeedCase cases[] = {
        {0.0, 0},
        {1.0, 123456},
        {-1.0, -123456},
        {0.5, 61728},
        {1e-6, 0},
        {17000.0, 2098752000},
        {-17000.0, -2098752000},
        {20000.0, static_cast<int32_t>(2469120000u)},
        {-20000.0, static_cast<int32_t>(static_cast<uint32_t>(-2469120000LL))},
        {std::nan(""), 0},
        {INFINITY, 0},
    };
    for (const SeedCase& c : cases) EXPECT_EQ(DashSegmentSeed(c.x), c.seed) << c.x;
}

}  // namespace
}  // namespace dash_test
