// Dash art made, released, split and followed over a layer's art tree.
#include <gtest/gtest.h>

#include <set>

#include "dash_fixture.h"
#include "document/layer_dash_art.h"

namespace dash_test {
namespace {

using DashWrapping = DashTest;

TEST_F(DashWrapping, ALayerDashLevelWrapsDashPatternedPathsAndDashedPlugInOutput) {
    MakeFlatOriginal(200);
    SetDash(40, 1.0f);
    const HostArt dashed = MakeLine(Lines(), {{10, 80}, {190, 80}});
    const HostArt solid = MakeLine(Lines(), {{10, 70}, {190, 70}}, 0);
    const HostArt group = Make(host::ArtType::group, Lines());
    const HostArt inGroup = MakeLine(group, {{10, 60}, {190, 60}});
    // Plug-in art of another kind whose output holds a dash-patterned path.
    const HostArt foreign = Make(host::ArtType::plugin, Lines());
    MakeLine(Model(foreign).Plugin()->resultGroup->Handle(), {{10, 50}, {190, 50}});

    ASSERT_EQ(FollowDashSetting(Lines(), 40), 0);
    EXPECT_TRUE(gDashGroup.OwnsArt(Parent(dashed, 2)));
    EXPECT_TRUE(gDashGroup.OwnsArt(Parent(inGroup, 2)));
    EXPECT_TRUE(gDashGroup.OwnsArt(Parent(foreign, 2)));
    EXPECT_EQ(Parent(solid), Lines());
    EXPECT_FALSE(PathsBelow(Result(Parent(dashed, 2))).empty());

    // Level 0 releases every dash art of the layer: the members stand where
    // their dash art stood.
    ASSERT_EQ(FollowDashSetting(Lines(), 0), 0);
    EXPECT_EQ(Parent(dashed), Lines());
    EXPECT_EQ(Parent(inGroup), group);
    EXPECT_EQ(Parent(foreign), Lines());
    for (HostArt child : Children(Lines())) EXPECT_FALSE(gDashGroup.OwnsArt(child));
}

TEST_F(DashWrapping, ARefreshMarksDashArtForAnUpdateAndALayerUpdateDisposesEmptiedArt) {
    MakeFlatOriginal(200);
    SetDash(40, 1.0f);
    const HostArt line = MakeLine(Lines(), {{10, 80}, {190, 80}});
    const HostArt art = Wrap(line);
    EXPECT_FALSE(Model(art).Plugin()->dirty);  // updated by the plug-in itself
    ASSERT_EQ(gDashGroup.ApplyDashInTree(Lines(), 1, 0, 0), 0);
    EXPECT_TRUE(Model(art).Plugin()->dirty);

    ASSERT_EQ(Doc().MoveArt(Model(line), kHostPlaceAbove, Model(art)), kHostOK);
    Model(line).Path()->style.dashCount = 0;
    ASSERT_EQ(gDashGroup.UpdateDashLayer(Doc().LayerAt(kLines)->Handle()), 0);
    EXPECT_EQ(Doc().FindArt(art), nullptr);
    EXPECT_EQ(Children(Lines()), std::vector<HostArt>{line});
}

TEST_F(DashWrapping, WithoutAnOriginalImageALayerUpdateReleasesItsDashArt) {
    MakeFlatOriginal(200);
    SetDash(40, 1.0f);
    const HostArt line = MakeLine(Lines(), {{10, 80}, {190, 80}});
    Wrap(line);
    gOriginalImage.LoadFromRaster(nullptr);
    ASSERT_EQ(gDashGroup.UpdateDashLayer(Doc().LayerAt(kLines)->Handle()), 0);
    EXPECT_EQ(Children(Lines()), std::vector<HostArt>{line});
}

TEST_F(DashWrapping, UngroupGivesOneDashArtPerMember) {
    MakeFlatOriginal(200);
    SetDash(40, 1.0f);
    const HostArt a = MakeLine(Lines(), {{10, 80}, {190, 80}});
    const HostArt art = Wrap(a);
    const HostArt b = MakeLine(Edit(art), {{10, 70}, {190, 70}});
    const HostArt c = MakeLine(Edit(art), {{10, 60}, {190, 60}});
    ASSERT_EQ(UngroupDashArt(art), 0);
    const std::vector<HostArt> arts = Children(Lines());
    ASSERT_EQ(arts.size(), 3u);
    // In the members' order, the last one staying in the original dash art.
    EXPECT_EQ(Children(Edit(arts[0])), std::vector<HostArt>{a});
    EXPECT_EQ(Children(Edit(arts[1])), std::vector<HostArt>{b});
    EXPECT_EQ(arts[2], art);
    EXPECT_EQ(Children(Edit(art)), std::vector<HostArt>{c});
    for (HostArt dashArt : arts) {
        EXPECT_TRUE(gDashGroup.OwnsArt(dashArt));
        EXPECT_FALSE(PathsBelow(Result(dashArt)).empty());
    }
    // A dash art of one member stays as it is.
    ASSERT_EQ(UngroupDashArt(arts[0]), 0);
    EXPECT_EQ(Children(Lines()).size(), 3u);
}

TEST_F(DashWrapping, ACompoundPathLeavesTheEditGroupAndStandsAboveTheDashArt) {
    MakeFlatOriginal(200);
    SetDash(40, 1.0f);
    const HostArt art = Wrap(MakeLine(Lines(), {{10, 80}, {190, 80}}));
    const HostArt compound = Make(host::ArtType::compoundPath, Edit(art));
    ASSERT_EQ(gDashGroup.UpdateDashArt(art), 0);
    EXPECT_EQ(Children(Lines()), (std::vector<HostArt>{compound, art}));
}

TEST_F(DashWrapping, HasDashedStrokeLooksIntoGroupsAndCompoundPaths) {
    const HostArt group = Make(host::ArtType::group, Lines());
    EXPECT_FALSE(HasDashedStroke(Lines()));
    MakeLine(group, {{0, 0}, {1, 1}}, 0);
    EXPECT_FALSE(HasDashedStroke(Lines()));
    const HostArt compound = Make(host::ArtType::compoundPath, group);
    EXPECT_FALSE(HasDashedStroke(Lines()));
    Model(compound).Path();
    MakeLine(group, {{0, 0}, {1, 1}}, 3);
    EXPECT_TRUE(HasDashedStroke(Lines()));
}

// A divider layer titled "cut" with a vertical line at x = 100: the dashed
// stretch is cut there into two rows, each fitted to its part (no piece
// crosses the line) and drawn with thinner ink.
TEST_F(DashWrapping, ADividerLineCutsADashedStretch) {
    MakeFlatOriginal(200);
    SetDash(40, 1.0f);
    Doc().InsertLayer(2, u"cut");
    MakeLine(LayerGroup(2), {{100, 0}, {100, 100}}, 0);
    Doc().LayerAt(kLines)->Group().Dict().Set("dvdr", std::string("cut"));
    const HostArt art = Wrap(MakeLine(Lines(), {{10, 50}, {190, 50}}));
    auto factors = [&] {
        std::set<double> seen;
        for (HostArt piece : PathsBelow(Result(art))) seen.insert(Model(piece).Path()->style.miterLimit);
        return seen;
    };
    bool left = false, right = false;
    for (HostArt piece : PathsBelow(Result(art))) {
        const host::PathData& p = *Model(piece).Path();
        const double lo = std::min(p.anchors.front().point.x, p.anchors.back().point.x);
        const double hi = std::max(p.anchors.front().point.x, p.anchors.back().point.x);
        EXPECT_FALSE(lo < 100 && hi > 100) << lo << ".." << hi;
        left = left || (hi < 100 && hi > 97);
        right = right || (lo > 100 && lo < 103);
    }
    EXPECT_TRUE(left && right);
    EXPECT_EQ(factors(), std::set<double>{1.5});

    // A divider name that matches no layer: no cut, the ink of the level.
    Doc().LayerAt(kLines)->Group().Dict().Set("dvdr", std::string("none"));
    ASSERT_EQ(gDashGroup.UpdateDashArt(art), 0);
    EXPECT_EQ(factors(), std::set<double>{1.25});
    EXPECT_EQ(gDashGroup.m_dividerArt, nullptr);
}

}  // namespace
}  // namespace dash_test
