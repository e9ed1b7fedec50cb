// The preview update driver over the flat gray document: creating the preview
// raster, incremental and full updates, what is written to the raster and
// when, failures of the rasterizer, and processors without AVX2.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "document/name_tags.h"
#include "engine/halftone_engine.h"
#include "engine/span_clip.h"
#include "engine_document_fixture.h"
#include "shell/cpu_features.h"

namespace {

using engine_test::EngineDocumentTest;
using engine_test::kInjected;
using engine_test::SuiteOverride;

constexpr HostMatrix kImageMatrix{1, 0, 0, 1, 0, 50};

// Counts the raster writes and fails the n-th count of layers when asked.
int gWrites = 0;
int gLayerCounts = 0;
int gFailLayerCountAt = 0;
int gFailWrites = 0;

HostErr CountingWriteTile(HostArt raster, const HostRasterTile* tile);
HostErr FailingCountLayers(int32_t* count);

const HostRasterSuite* gRealRaster = nullptr;
const HostLayerSuite* gRealLayer = nullptr;

HostErr CountingWriteTile(HostArt raster, const HostRasterTile* tile) {
    ++gWrites;
    if (gFailWrites) return kInjected;
    return gRealRaster->WriteTile(raster, tile);
}
HostErr FailingCountLayers(int32_t* count) {
    if (++gLayerCounts == gFailLayerCountAt) return kInjected;
    return gRealLayer->CountLayers(count);
}

class PreviewDriverTest : public EngineDocumentTest {
public:
    PreviewDriverTest() {
        EXPECT_EQ(InstallSpanClipFunction(), 0);
        original = MakeOriginal(100, 50, kImageMatrix, [](int32_t, int32_t) -> uint8_t { return 128; });
        SetView(HostRect{-10, 60, 110, -10}, 1);
        gWrites = gLayerCounts = gFailLayerCountAt = gFailWrites = 0;
        raster.Slots().WriteTile = &CountingWriteTile;
        layer.Slots().CountLayers = &FailingCountLayers;
        gRealRaster = &raster.Original();
        gRealLayer = &layer.Original();
    }
    ~PreviewDriverTest() override { OverrideHasAvx2(-1); }

    // Shows the engraving as "Show Engrave" does: the preview layer, then the raster.
    HostErr Create() {
        HostLayer previewLayer = nullptr;
        HostArt group = nullptr, existing = nullptr;
        EXPECT_EQ(EnsurePreviewLayer(previewLayer, group, existing), 0);
        gLayerCounts = 0;
        const HostErr err = engine->CreatePreviewImage(original, group);
        int32_t shown = 0;
        FindPreviewImage(preview, shown);
        return err;
    }
    // Created, and brought to the state every later update starts from.
    void CreateAndSettle() {
        ASSERT_EQ(Create(), 0);
        ASSERT_NE(preview, nullptr);
        ASSERT_EQ(engine->UpdatePreview(kUpdateChanges), 0);  // the first one refits
        gWrites = gLayerCounts = 0;
    }
    HostArt Line(double y = 25) { return MakePath(LayerGroup(kLinesLayer), {{10, y}, {80, y}}, 0.1); }

    const host::RasterData& Pixels() { return *Model(preview).Raster(); }
    uint8_t Pixel(int32_t x, int32_t y) { return Pixels().pixels[static_cast<size_t>(y) * Pixels().width + x]; }
    // Pixels other than 128 inside and outside the rectangle (end exclusive).
    std::pair<int, int> Inked(const IntRect& r) {
        int inside = 0, outside = 0;
        for (int32_t y = 0; y < Pixels().height; ++y)
            for (int32_t x = 0; x < Pixels().width; ++x) {
                if (Pixel(x, y) == 128) continue;
                (x >= r.left && x < r.right && y >= r.top && y < r.bottom ? inside : outside)++;
            }
        return {inside, outside};
    }

    std::unique_ptr<HalftoneEngine> engine = std::make_unique<HalftoneEngine>();
    HostArt original = nullptr;
    HostArt preview = nullptr;
    SuiteOverride<HostRasterSuite> raster{suites::Raster};
    SuiteOverride<HostLayerSuite> layer{suites::Layer};
};

TEST_F(PreviewDriverTest, CreatingThePreviewGivesALockedRasterOfTheOriginalOnTheGrid) {
    ASSERT_EQ(Create(), 0);
    ASSERT_NE(preview, nullptr);
    const host::RasterData& data = Pixels();
    EXPECT_EQ(data.width, 400) << "the image's extent, its last column included";
    EXPECT_EQ(data.height, 200);
    EXPECT_EQ(data.matrix.a, 0.25);
    EXPECT_EQ(data.matrix.b, 0);
    EXPECT_EQ(data.matrix.c, 0);
    EXPECT_EQ(data.matrix.d, 0.25);
    EXPECT_EQ(data.matrix.tx, 0);
    EXPECT_EQ(data.matrix.ty, 50);
    EXPECT_TRUE(std::all_of(data.pixels.begin(), data.pixels.end(), [](uint8_t p) { return p == 128; }));
    EXPECT_EQ(Model(preview).Attributes() & kHostArtLocked, kHostArtLocked);
}

TEST_F(PreviewDriverTest, ABlackLineInksOnlyItsOwnBand) {
    Line();
    ASSERT_EQ(Create(), 0);
    const auto [inside, outside] = Inked(IntRect{40, 97, 321, 104});
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

TEST_F(PreviewDriverTest, AnUpdateWithoutEditsWritesNothing) {
    Line();
    CreateAndSettle();
    const std::vector<uint8_t> before = Pixels().pixels;
    EXPECT_EQ(engine->UpdatePreview(kUpdateChanges), 0);
    EXPECT_EQ(gWrites, 0);
    EXPECT_EQ(Pixels().pixels, before);
}

TEST_F(PreviewDriverTest, AnIncrementalUpdateRedrawsAMovedLine) {
    const HostArt line = Line();
    CreateAndSettle();
    MovePath(line, 0, -10);  // to row 140
    ASSERT_EQ(engine->UpdatePreview(kUpdateChanges), 0);
    EXPECT_GT(gWrites, 0);
    const auto [inside, outside] = Inked(IntRect{40, 137, 321, 144});
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

// A render the rasterizer failed must not count as done: the next incremental
// update draws what it missed.
TEST_F(PreviewDriverTest, AFailedRenderLeavesTheChangeForTheNextUpdate) {
    const HostArt line = Line();
    CreateAndSettle();
    MovePath(line, 0, -10);
    // The refresh of the fusing links counts first, the checksum pass second,
    // the rasterizer third.
    gFailLayerCountAt = 3;
    EXPECT_EQ(engine->UpdatePreview(kUpdateChanges), kInjected);
    EXPECT_EQ(gWrites, 0);
    EXPECT_EQ(Inked(IntRect{40, 97, 321, 104}).second, 0);  // still the old line only

    gFailLayerCountAt = 0;
    ASSERT_EQ(engine->UpdatePreview(kUpdateChanges), 0);
    const auto [inside, outside] = Inked(IntRect{40, 137, 321, 144});
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

// Neither does one whose levels could not be written: the checksums have moved
// on, so the next update, whatever its mode, redraws the whole preview.
TEST_F(PreviewDriverTest, AFailedWriteIsAnsweredAndTheNextUpdateRedrawsEverything) {
    const HostArt line = Line();
    CreateAndSettle();
    MovePath(line, 0, -10);
    gFailWrites = 1;
    EXPECT_EQ(engine->UpdatePreview(kUpdateChanges), kInjected);
    EXPECT_EQ(Inked(IntRect{40, 137, 321, 144}).first, 0);  // not drawn yet

    gFailWrites = 0;
    ASSERT_EQ(engine->UpdatePreview(kUpdateChanges), 0);
    const auto [inside, outside] = Inked(IntRect{40, 137, 321, 144});
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
    gWrites = 0;
    ASSERT_EQ(engine->UpdatePreview(kUpdateChanges), 0);  // nothing owed any more
    EXPECT_EQ(gWrites, 0);
}

// A whole render draws into the planes the last render left; one the
// rasterizer failed leaves them drawn in part, so the next update, whatever its
// mode, renders everything again and shows what a fresh render shows.
TEST_F(PreviewDriverTest, AFailedWholeRenderIsRedoneWholeByTheNextUpdate) {
    Line(25);
    const HostArt near = Line(22);
    CreateAndSettle();
    gFailLayerCountAt = 3;  // the rasterizer's count
    EXPECT_EQ(engine->UpdatePreview(kUpdateFull), kInjected);

    gFailLayerCountAt = 0;
    MovePath(near, 0, -0.5);
    ASSERT_EQ(engine->UpdatePreview(kUpdateChanges), 0);
    const std::vector<uint8_t> updated = Pixels().pixels;
    ASSERT_EQ(engine->UpdatePreview(kUpdateFull), 0);
    EXPECT_TRUE(updated == Pixels().pixels);
}

TEST_F(PreviewDriverTest, CreatingAnswersTheRendersFailure) {
    Line();
    gFailLayerCountAt = 3;  // the rasterizer's count
    EXPECT_EQ(Create(), kInjected);
    // The raster exists and shows the original; the line is drawn by the next update.
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(Inked(IntRect{0, 0, 0, 0}).second, 0);
}

TEST_F(PreviewDriverTest, WithoutAvx2EveryUpdateAnswers518AndTouchesNothing) {
    const HostArt line = Line();
    CreateAndSettle();
    MovePath(line, 0, -10);
    const std::vector<uint8_t> before = Pixels().pixels;
    const int32_t shownBefore = engine->m_previewShown;
    OverrideHasAvx2(0);
    for (UpdateMode mode : {kUpdateChanges, kUpdateFull, kUpdateRefit, kUpdateFullToo}) {
        EXPECT_EQ(engine->UpdatePreview(mode), kPreviewNeedsAvx2) << mode;
    }
    EXPECT_EQ(gWrites, 0);
    EXPECT_EQ(gLayerCounts, 0);
    EXPECT_EQ(Pixels().pixels, before);
    EXPECT_EQ(engine->m_previewShown, shownBefore);
}

TEST_F(PreviewDriverTest, WithoutAvx2NoPreviewIsCreated) {
    OverrideHasAvx2(0);
    EXPECT_EQ(Create(), kPreviewNeedsAvx2);
    EXPECT_EQ(preview, nullptr);
}

TEST_F(PreviewDriverTest, HidingAndShowingThePreviewTurnsTheNextUpdateIntoARefit) {
    Line();
    CreateAndSettle();
    host::Layer* previewLayer = nullptr;
    for (int i = 0; i < Doc().LayerCount(); ++i)
        if (Doc().LayerAt(i)->title == u"[$]") previewLayer = Doc().LayerAt(i);
    ASSERT_NE(previewLayer, nullptr);
    const std::vector<uint8_t> shownPixels = Pixels().pixels;
    previewLayer->visible = false;
    EXPECT_EQ(engine->UpdatePreview(kUpdateChanges), 0);
    EXPECT_EQ(gWrites, 0);
    // Pixels the preview does not know of (no stamp moves): only a render of
    // the whole grid puts every one back.
    std::vector<uint8_t>& pixels = Model(preview).Raster()->pixels;
    std::fill(pixels.begin(), pixels.end(), uint8_t{0});
    previewLayer->visible = true;
    EXPECT_EQ(engine->UpdatePreview(kUpdateChanges), 0);
    EXPECT_GT(gWrites, 0);  // the refit renders the whole grid again
    EXPECT_EQ(Pixels().pixels, shownPixels);
}

TEST_F(PreviewDriverTest, UpdatesCloseOnlyTheUndoBracketTheyOpened) {
    Line();
    CreateAndSettle();
    int32_t open = 1;
    ASSERT_EQ(suites::Undo->GetUndoBracket(&open), 0);
    EXPECT_EQ(open, 0);
    ASSERT_EQ(suites::Undo->SetUndoBracket(1), 0);
    EXPECT_EQ(engine->UpdatePreview(kUpdateFull), 0);
    ASSERT_EQ(suites::Undo->GetUndoBracket(&open), 0);
    EXPECT_EQ(open, 1);
    ASSERT_EQ(suites::Undo->SetUndoBracket(0), 0);
}

}  // namespace
