// Dash art masking the stipple window: in the stipple art's own layer by its
// edit group (the path before dashing), on the following layers by its result
// (the pieces, each a straight band ten stroke widths wide).
#include <gtest/gtest.h>

#include <vector>

#include "dash_fixture.h"
#include "document/name_tags.h"
#include "effects/stipple_plugin_group.h"
#include "geometry/scan_converter.h"

namespace {

using dash_test::DashTest;

class StippleDashMask : public DashTest {
protected:
    static constexpr int kWidth = 200, kHeight = 100;

    StippleDashMask() : window(kWidth * kHeight, 255) {
        Doc().InsertLayer(1, u"Below");  // between "Lines" and "[*]"
        stipple = Make(host::ArtType::plugin, Lines());
    }
    // A dash art holding a straight path at y in its edit group and one dash
    // piece "[-]" at pieceY in its result group.
    HostArt AddDashArt(HostArt layerGroup, double y, double pieceY) {
        const HostArt art = Make(host::ArtType::plugin, layerGroup);
        EXPECT_EQ(suites::PluginGroup->AttachPluginGroup(art, gDashGroup.Group()), 0);
        Line(Model(art).Plugin()->editGroup->Handle(), y, 0.5);
        EXPECT_EQ(TagDashPiece(Line(Model(art).Plugin()->resultGroup->Handle(), pieceY, 0.5)), 0);
        return art;
    }
    HostArt Line(HostArt parent, double y, double width) {
        const HostArt path = Make(host::ArtType::path, parent);
        for (const HostPoint p : {HostPoint{20, y}, HostPoint{180, y}})
            Model(path).Path()->anchors.push_back(host::Anchor{p, p, p, 1});
        Model(path).Path()->style.strokeWidth = width;
        return path;
    }
    bool Cleared(int x, double y) const {
        return window[static_cast<size_t>((kHeight - static_cast<int>(y)) * kWidth + x)] == 0;
    }
    HostErr Mask() {
        const Matrix q{1, 0, 0, -1, 0, kHeight};
        return RasterizeStencilArt(group, converter, q, window.data(), kWidth, kHeight, stipple);
    }

    std::vector<uint8_t> window;
    ScanConverter converter;
    StipplePluginGroup group;
    HostArt stipple = nullptr;
};

TEST_F(StippleDashMask, OwnLayerByTheEditGroupLaterLayersByTheResult) {
    AddDashArt(Lines(), 80, 70);        // below the stipple art in its layer
    AddDashArt(LayerGroup(1), 50, 30);  // on the next layer
    ASSERT_EQ(Mask(), 0);
    EXPECT_TRUE(Cleared(100, 80)) << "own layer: the path before dashing";
    EXPECT_FALSE(Cleared(100, 70)) << "own layer: not the pieces";
    EXPECT_FALSE(Cleared(100, 50)) << "next layer: not the path before dashing";
    EXPECT_TRUE(Cleared(100, 30)) << "next layer: the dash piece";
    EXPECT_TRUE(Cleared(100, 32)) << "a band ten widths wide";
    EXPECT_FALSE(Cleared(100, 34));
}

}  // namespace
