// The crop-with-image art's update: cut by the loaded original image, copied
// whole once the original image is gone; short or missing data reads as the
// default threshold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "effects/image_crop_params.h"
#include "effects_fixture.h"
#include "shell/module_objects.h"

namespace {

using effects_tests::EffectsTest;
using host::Art;

// Builds a 100 x 10 raster in a new last layer "[*]", black in columns 0 to 49 and white from 50
// on, and a plug-in art whose edit group holds one horizontal line at y = 5 from x = 0 to 100.
class ImageCropUpdate : public EffectsTest {
protected:
    ImageCropUpdate() {
        host::Layer& layer = doc->InsertLayer(doc->LayerCount(), u"[*]");
        raster = &Add(host::ArtType::raster, layer.Group());
        raster->Raster()->Resize(100, 10);
        raster->Raster()->matrix = HostMatrix{1, 0, 0, 1, 0, 10};
        // Black on the left half, white on the right.
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 100; ++column)
                raster->Raster()->pixels[static_cast<size_t>(row * 100 + column)] = column < 50 ? 0 : 255;
        art = &Add(host::ArtType::plugin, LayerGroup());
        Art& line = Add(host::ArtType::path, *art->Plugin()->editGroup);
        // The handles sit at a third and two thirds of the way, so the segment is straight and its
        // point at t has x = 100 t.
        line.Path()->anchors = {host::Anchor{{0, 5}, {0, 5}, {100.0 / 3, 5}, 1},
                                host::Anchor{{100, 5}, {200.0 / 3, 5}, {100, 5}, 1}};
    }
    // gOriginalImage is shared by every test, so it is unloaded here; otherwise the next test
    // would start with this raster loaded.
    ~ImageCropUpdate() override { gOriginalImage.LoadFromRaster(nullptr); }

    // The x extents of the result's pieces.
    std::vector<std::pair<double, double>> Result() {
        std::vector<std::pair<double, double>> spans;
        // Each result piece is read as a path, and its first and last anchors give its span.
        for (Art* piece : Children(*art->Plugin()->resultGroup))
            spans.emplace_back(piece->Path()->anchors.front().point.x, piece->Path()->anchors.back().point.x);
        return spans;
    }

    Art* raster = nullptr;
    Art* art = nullptr;
};

TEST_F(ImageCropUpdate, CutWhileTheOriginalIsLoadedCopiedWholeOnceItIsGone) {
    ASSERT_EQ(WriteImageCropThreshold(art->Handle(), 50.0), 0);
    ASSERT_EQ(gOriginalImage.LoadFromRaster(raster->Handle()), 0);
    ASSERT_EQ(gImageCropGroup.Update(art->Handle()), 0);
    ASSERT_EQ(Result().size(), 1u);
    EXPECT_NEAR(Result()[0].second, 50.2, 0.01) << "the image turns at x = 50; the first light sample after it";

    // Unloading the original switches Update from cutting to copying the edit group's line, and
    // the pieces of the earlier update are replaced.
    ASSERT_EQ(gOriginalImage.LoadFromRaster(nullptr), 0);
    ASSERT_EQ(gImageCropGroup.Update(art->Handle()), 0);
    EXPECT_EQ(Result(), (std::vector<std::pair<double, double>>{{0, 100}})) << "one whole copy, the old pieces gone";
}

TEST_F(ImageCropUpdate, ShortOrMissingDataReadsAsThirty) {
    EXPECT_EQ(ReadImageCropThreshold(art->Handle()), kDefaultImageCropThreshold) << "no data";
    // Four bytes are shorter than the eight a stored double takes, so the read falls back to the
    // default.
    art->Plugin()->data = {0, 0, 0, 0};
    EXPECT_EQ(ReadImageCropThreshold(art->Handle()), kDefaultImageCropThreshold) << "4 bytes";
    ASSERT_EQ(WriteImageCropThreshold(art->Handle(), 12.5), 0);
    EXPECT_EQ(art->Plugin()->data.size(), 8u);
    EXPECT_EQ(ReadImageCropThreshold(art->Handle()), 12.5);
    const double notANumber = std::nan("");
    // Overwrites the eight stored bytes with a NaN double, which the read rejects in the same way
    // as short data.
    std::memcpy(art->Plugin()->data.data(), &notANumber, 8);
    EXPECT_EQ(ReadImageCropThreshold(art->Handle()), kDefaultImageCropThreshold) << "not a number";
}

}  // namespace
