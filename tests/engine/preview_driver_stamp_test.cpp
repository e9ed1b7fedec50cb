// Edits that advance a line's modification stamp without moving a pixel: the
// incremental update finds the marked columns and rows, renders them again,
// sees the same line field and leaves the preview raster untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/name_tags.h"
#include "engine/halftone_engine.h"
#include "engine/span_clip.h"
#include "engine_document_fixture.h"

namespace {

using engine_test::EngineDocumentTest;
using engine_test::SuiteOverride;

constexpr HostMatrix kImageMatrix{1, 0, 0, 1, 0, 50};

// Raster writes and layer counts since the last reset. The refresh of the
// fusing links, the checksum pass and the rasterizer each count the layers
// once, so a count of 3 tells that the update went on to render.
int gWrites = 0;
int gLayerCounts = 0;
const HostRasterSuite* gRealRaster = nullptr;
const HostLayerSuite* gRealLayer = nullptr;

HostErr CountingWriteTile(HostArt raster, const HostRasterTile* tile) {
    ++gWrites;
    return gRealRaster->WriteTile(raster, tile);
}
HostErr CountingCountLayers(int32_t* count) {
    ++gLayerCounts;
    return gRealLayer->CountLayers(count);
}

// An edit of the line that leaves its geometry and style as they were.
struct StampEdit {
    const char* name;
    void (*apply)(HostArt line);
};

void MarkModified(HostArt line) { ASSERT_EQ(suites::Art->MarkArtModified(line, 0), 0); }

void WriteSameAnchorsBack(HostArt line) {
    int16_t count = 0;
    ASSERT_EQ(suites::Path->GetAnchorCount(line, &count), 0);
    std::vector<HostSegment> anchors(static_cast<size_t>(count));
    ASSERT_EQ(suites::Path->GetAnchors(line, 0, count, anchors.data()), 0);
    ASSERT_EQ(suites::Path->SetAnchors(line, 0, count, anchors.data()), 0);
}

const StampEdit kStampEdits[] = {
    {"MarkArtModified", &MarkModified},
    {"SameAnchorsWrittenBack", &WriteSameAnchorsBack},
};

class PreviewStampOnlyEditTest : public EngineDocumentTest, public ::testing::WithParamInterface<StampEdit> {
public:
    PreviewStampOnlyEditTest() {
        EXPECT_EQ(InstallSpanClipFunction(), 0);
        original = MakeOriginal(100, 50, kImageMatrix, [](int32_t column, int32_t) -> uint8_t {
            return static_cast<uint8_t>(60 + column);
        });
        SetView(HostRect{-10, 60, 110, -10}, 1);
        raster.Slots().WriteTile = &CountingWriteTile;
        layer.Slots().CountLayers = &CountingCountLayers;
        gRealRaster = &raster.Original();
        gRealLayer = &layer.Original();
    }

    // "Show Engrave", then the first incremental update (a refit), so that the
    // preview holds a full render of the lines.
    void ShowAndSettle() {
        HostLayer previewLayer = nullptr;
        HostArt group = nullptr, existing = nullptr;
        ASSERT_EQ(EnsurePreviewLayer(previewLayer, group, existing), 0);
        ASSERT_EQ(engine->CreatePreviewImage(original, group), 0);
        int32_t shown = 0;
        FindPreviewImage(preview, shown);
        ASSERT_NE(preview, nullptr);
        ASSERT_EQ(engine->UpdatePreview(kUpdateChanges), 0);
        gWrites = gLayerCounts = 0;
    }
    HostArt Line(double y, double width) {
        return MakePath(LayerGroup(kLinesLayer), {{10, y}, {45, y + 3}, {80, y}}, width);
    }
    const std::vector<uint8_t>& Pixels() { return Model(preview).Raster()->pixels; }

    std::unique_ptr<HalftoneEngine> engine = std::make_unique<HalftoneEngine>();
    HostArt original = nullptr;
    HostArt preview = nullptr;
    SuiteOverride<HostRasterSuite> raster{suites::Raster};
    SuiteOverride<HostLayerSuite> layer{suites::Layer};
};

TEST_P(PreviewStampOnlyEditTest, RendersTheMarkedAreaButWritesNothing) {
    Line(15, 0.1);
    const HostArt edited = Line(30, 0.3);
    ShowAndSettle();
    const std::vector<uint8_t> before = Pixels();
    const uint64_t stampBefore = Model(edited).Stamp();

    GetParam().apply(edited);
    ASSERT_NE(Model(edited).Stamp(), stampBefore);
    EXPECT_EQ(engine->UpdatePreview(kUpdateChanges), 0);
    EXPECT_EQ(gLayerCounts, 3);  // the checksums marked the line: it was rendered again
    EXPECT_EQ(gWrites, 0);
    EXPECT_EQ(Pixels(), before);

    // The render that found nothing new still made its checksums the previous
    // ones: the next update without an edit stops at the checksum pass.
    gLayerCounts = 0;
    EXPECT_EQ(engine->UpdatePreview(kUpdateChanges), 0);
    EXPECT_EQ(gLayerCounts, 2);
    EXPECT_EQ(gWrites, 0);
}

INSTANTIATE_TEST_SUITE_P(StampEdits, PreviewStampOnlyEditTest, ::testing::ValuesIn(kStampEdits),
                         [](const ::testing::TestParamInfo<StampEdit>& edit) { return std::string(edit.param.name); });

}  // namespace
