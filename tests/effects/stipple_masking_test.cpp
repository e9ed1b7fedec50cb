// The stipple window cleared by line art: which art counts, and how much of
// the window a stroke, a fill and a compound path clear.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/scan_converter.h"
#include "stipple_fixture.h"

namespace {

using effects_tests::StippleTest;
using host::Art;

// The window is the image: 200 x 100 pixels, one per point, rows down from y = 100.
class StippleMasking : public StippleTest {
protected:
    // The window starts at 255 everywhere; a pixel set to 0 has been cleared by line art.
    StippleMasking() : window(kImageWidth * kImageHeight, 255) {}

    HostErr Mask(Art& stipple) {
        // q flips y and shifts it by the image height, so a point at y lands on row 100 - y,
        // matching where the raster is placed.
        const Matrix q{1, 0, 0, -1, 0, kImageHeight};
        return RasterizeStencilArt(group, converter, q, window.data(), kImageWidth, kImageHeight, stipple.Handle());
    }
    // Reads row kImageHeight - y, so y = 50 reads row 50, and y must be from 1 to 100 to stay
    // inside the window.
    uint8_t At(int x, int y) const { return window[static_cast<size_t>((kImageHeight - y) * kImageWidth + x)]; }
    // Cleared pixels of the column at x.
    int ClearedInColumn(int x) const {
        int cleared = 0;
        for (int row = 0; row < kImageHeight; ++row) cleared += window[static_cast<size_t>(row * kImageWidth + x)] == 0;
        return cleared;
    }
    Art& Line(Art& parent, double y, double width) {
        Art& path = Add(host::ArtType::path, parent);
        for (const HostPoint p : {HostPoint{0, y}, HostPoint{200, y}}) path.Path()->anchors.push_back({p, p, p, 1});
        path.Path()->style.strokeWidth = width;
        return path;
    }

    std::vector<uint8_t> window;
    ScanConverter converter;
};

// A 0.5 pt line at y = 50 under each arrangement: whether it clears its band.
TEST_F(StippleMasking, OnlyArtBelowTheStippleArtMasks) {
    // kNextLayer uses layer "Below", which lies between "Lines" and "[*]"; kAfterOriginal uses
    // layer "Last", which comes after the original image's layer.
    enum Where { kBelowInLayer, kAboveInLayer, kHiddenBelow, kNextLayer, kHiddenNextLayer, kAfterOriginal };
    struct Case {
        const char* label;
        Where where;
        bool masks;
    };
    for (const Case c : {Case{"below, in its layer", kBelowInLayer, true},
                         Case{"above, in its layer", kAboveInLayer, false},
                         Case{"hidden, below", kHiddenBelow, false},
                         Case{"on the next visible layer", kNextLayer, true},
                         Case{"on a hidden layer", kHiddenNextLayer, false},
                         Case{"below the original's layer", kAfterOriginal, false}}) {
        // Each case swaps in a new four-layer document, so no line from an earlier case can mask.
        // doc is pointed at the new document before it is handed over.
        auto document = std::make_unique<host::Document>();
        doc = document.get();
        doc->InsertLayer(0, u"Lines");
        doc->InsertLayer(1, u"Below");
        doc->InsertLayer(2, u"[*]");
        doc->InsertLayer(3, u"Last");
        host.SetDocument(std::move(document));
        std::fill(window.begin(), window.end(), 255);
        Art& stipple = AddStippleArt(10, 10, 190, 90, 0.2);
        Art* parent = &LayerGroup(0);
        if (c.where == kNextLayer || c.where == kHiddenNextLayer) parent = &LayerGroup(1);
        if (c.where == kAfterOriginal) parent = &LayerGroup(3);
        Art& line = Line(*parent, 50, 0.5);
        // Once it is moved above the stipple art in the same layer, the line no longer counts.
        if (c.where == kAboveInLayer) doc->MoveArt(line, kHostPlaceAbove, stipple);
        if (c.where == kHiddenBelow) doc->SetAttributes(line, kHostArtHidden, kHostArtHidden);
        if (c.where == kHiddenNextLayer) doc->LayerAt(1)->visible = false;
        ASSERT_EQ(Mask(stipple), 0) << c.label;
        EXPECT_EQ(At(100, 50) == 0, c.masks) << c.label;
    }
}

TEST_F(StippleMasking, StrokeClearsTenTimesItsWidth) {
    struct Case {
        double width;
        int band;  // pixels per column
    };
    // The band is ten pixels per point of stroke width: 0.5 gives 5, 0.2 gives 2, 1.0 gives 10,
    // and a zero width clears nothing, each within one pixel.
    for (const Case c : {Case{0.5, 5}, Case{0.2, 2}, Case{1.0, 10}, Case{0, 0}}) {
        std::fill(window.begin(), window.end(), 255);
        Art& stipple = AddStippleArt(10, 10, 190, 90, 0.2);
        Art& line = Line(LayerGroup(), 50.5, c.width);
        // Only art below the stipple art in its layer masks, so the line is moved there.
        doc->MoveArt(line, kHostPlaceBelow, stipple);
        ASSERT_EQ(Mask(stipple), 0);
        EXPECT_NEAR(ClearedInColumn(100), c.band, 1) << c.width << " pt";
    }
}

TEST_F(StippleMasking, FilledAndStrokedPathClearsItsFillOnly) {
    Art& stipple = AddStippleArt(10, 10, 190, 90, 0.2);
    Art& shape = Add(host::ArtType::path, LayerGroup());
    MakeRectangle(shape, 50, 30, 100, 70);
    shape.Path()->style.fillPaint = 1;
    shape.Path()->style.strokeWidth = 2;  // would clear a band 20 pt wide
    ASSERT_EQ(Mask(stipple), 0);
    // (75, 50) lies inside the fill. (45, 50) is 5 pt left of the edge and (75, 75) is 5 pt above
    // it, so both fall inside the band the stroke would clear, yet both stay white.
    EXPECT_EQ(At(75, 50), 0);
    EXPECT_EQ(At(45, 50), 255);
    EXPECT_EQ(At(75, 75), 255);
}

TEST_F(StippleMasking, StrokedCompoundPathClearsAlongEveryMember) {
    Art& stipple = AddStippleArt(10, 10, 190, 90, 0.2);
    Art& compound = Add(host::ArtType::compoundPath, LayerGroup());
    compound.Path();
    // Each member is stroked on its own, and y = 50 between the members stays white, so nothing
    // between them is cleared.
    Line(compound, 30, 0.5);
    Line(compound, 70, 0.5);
    ASSERT_EQ(Mask(stipple), 0);
    EXPECT_EQ(At(100, 30), 0);
    EXPECT_EQ(At(100, 70), 0);
    EXPECT_EQ(At(100, 50), 255);
}

TEST_F(StippleMasking, OpenLineBandFollowsItsTaper) {
    Art& stipple = AddStippleArt(10, 10, 190, 90, 0.2);
    Art& line = Line(LayerGroup(), 50.5, 1.0);
    doc->MoveArt(line, kHostPlaceBelow, stipple);
    ASSERT_EQ(Mask(stipple), 0);
    // Column 5 lies outside the stipple rectangle (10 to 190) but is still counted, because the
    // whole window is masked. It also lies within the first 20 points of the line, where a tapered
    // head would act.
    const int plain = ClearedInColumn(5);
    EXPECT_NEAR(plain, 10, 1) << "no taper without a cap token or layer entry";
    // A sharp head of length 20 from the line's cap token.
    std::fill(window.begin(), window.end(), 255);
    // The name "<20,>" carries the cap token, and column 150 lies beyond the head, so it keeps the
    // full ten-pixel band.
    doc->Rename(line, u"<20,>");
    ASSERT_EQ(Mask(stipple), 0);
    EXPECT_LT(ClearedInColumn(5), plain) << "the band narrows toward the tapered head";
    EXPECT_NEAR(ClearedInColumn(150), 10, 1);
}

}  // namespace
