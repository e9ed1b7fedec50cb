// Cutting paths by the image's darkness: runs of dark samples longer than the
// minimum become pieces; a closed path's run across its start stays whole.
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/cut_path_by_darkness.h"
#include "effects_fixture.h"
#include "engine/gray_image.h"

namespace {

using effects_tests::EffectsTest;
using host::Art;

class CutByDarkness : public EffectsTest {
protected:
    // A 100 x 10 image, one pixel per point, its top edge at y = 10: black
    // where `dark` says so, white elsewhere.
    void LoadImage(const std::function<bool(int column)>& dark) {
        host::Layer& layer = doc->InsertLayer(doc->LayerCount(), u"[*]");
        Art& raster = Add(host::ArtType::raster, layer.Group());
        raster.Raster()->Resize(100, 10);
        raster.Raster()->matrix = HostMatrix{1, 0, 0, 1, 0, 10};
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 100; ++column)
                raster.Raster()->pixels[static_cast<size_t>(row * 100 + column)] = dark(column) ? 0 : 255;
        ASSERT_EQ(image.LoadFromRaster(raster.Handle()), 0);
    }
    // Cuts the path into the result group; answers the pieces' x extents.
    std::vector<std::pair<double, double>> Cut(Art& path, float minimum) {
        Art& target = Add(host::ArtType::group, LayerGroup());
        EXPECT_EQ(CutPathByDarkness(path.Handle(), image, 0.5f, minimum, kHostPlaceInsideLast, target.Handle()), 0);
        std::vector<std::pair<double, double>> spans;
        for (Art* piece : Children(target))
            spans.emplace_back(piece->Path()->anchors.front().point.x, piece->Path()->anchors.back().point.x);
        return spans;
    }

    CGrayImage image;
};

TEST_F(CutByDarkness, DarkStretchesBecomePiecesUpToTheFirstLightSample) {
    LoadImage([](int c) { return c < 30 || c >= 60; });
    // Handles on the thirds: the samples lie 0.2 points apart.
    Art& line = AddLine({{0, 5}, {100, 5}});
    line.Path()->anchors[0].out = {100.0 / 3, 5};
    line.Path()->anchors[1].in = {200.0 / 3, 5};
    doc->Rename(line, u"line (3,3>");
    // Pixel c covers x = c .. c + 1: the darkness is 0.5 at x = 30 and 60,
    // where the image turns.
    const auto spans = Cut(line, 4);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_NEAR(spans[0].first, 0, 1e-9);
    EXPECT_NEAR(spans[0].second, 30.2, 0.01) << "up to and including the first light sample";
    EXPECT_NEAR(spans[1].first, 60, 0.01);
    EXPECT_NEAR(spans[1].second, 100, 1e-9) << "a stretch running to the end of the path ends there";
}

TEST_F(CutByDarkness, StretchesNoLongerThanTheMinimumAreDropped) {
    LoadImage([](int c) { return c >= 45 && c < 48; });
    Art& line = AddLine({{0, 5}, {100, 5}});
    EXPECT_TRUE(Cut(line, 4).empty());
    EXPECT_EQ(Cut(line, 2).size(), 1u);
    // A minimum of 0 keeps every run of at least two dark samples, never an empty piece.
    const auto spans = Cut(line, 0);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_LT(spans[0].first, spans[0].second);
}

TEST_F(CutByDarkness, AClosedPathKeepsItsRunAcrossTheStartWhole) {
    LoadImage([](int c) { return c < 50; });
    // A square from x = 20 to 80, starting at its left edge: dark on the left half.
    Art& square = AddLine({{20, 2}, {80, 2}, {80, 8}, {20, 8}});
    square.Path()->closed = true;
    const auto spans = Cut(square, 1);
    ASSERT_EQ(spans.size(), 1u) << "the dark run across the closing point is one path";

    Art& all = AddLine({{20, 2}, {40, 2}, {40, 8}, {20, 8}});
    all.Path()->closed = true;
    Art& target = Add(host::ArtType::group, LayerGroup());
    ASSERT_EQ(CutPathByDarkness(all.Handle(), image, 0.5f, 1, kHostPlaceInsideLast, target.Handle()), 0);
    ASSERT_EQ(Children(target).size(), 1u) << "dark everywhere: one piece";
    EXPECT_EQ(Children(target)[0]->Path()->anchors.size(), 5u);
}

TEST_F(CutByDarkness, APieceKeepsTheStyleAndCapsOfItsPath) {
    LoadImage([](int c) { return c < 30; });
    Art& line = AddLine({{0, 5}, {100, 5}});
    line.Path()->style.strokeWidth = 0.3;
    doc->Rename(line, u"(5,7>");
    Art& target = Add(host::ArtType::group, LayerGroup());
    ASSERT_EQ(CutPathByDarkness(line.Handle(), image, 0.5f, 1, kHostPlaceInsideLast, target.Handle()), 0);
    ASSERT_EQ(Children(target).size(), 1u);
    const Art& piece = *Children(target)[0];
    EXPECT_EQ(piece.Path()->style.strokeWidth, 0.3);
    EXPECT_NE(piece.Name().find(u"(5,7>"), std::u16string::npos);
}

}  // namespace
