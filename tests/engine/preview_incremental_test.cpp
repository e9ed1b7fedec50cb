// An incremental update draws the same line fields as a full render: after a
// line of a busy page moves (waving lines, a filled disc over them, a thick
// line across), the value and flow fields the preview keeps are those a full
// render of the edited page gives, everywhere on the grid; and the rows
// outside the changed part keep what the last render left.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "document/name_tags.h"
#include "engine/halftone_engine.h"
#include "engine/span_clip.h"
#include "engine_document_fixture.h"

namespace {

using engine_test::EngineDocumentTest;

constexpr HostMatrix kImageMatrix{1, 0, 0, 1, 0, 60};

class PreviewIncrementalTest : public EngineDocumentTest {
public:
    PreviewIncrementalTest() {
        EXPECT_EQ(InstallSpanClipFunction(), 0);
        original = MakeOriginal(120, 60, kImageMatrix,
                                [](int32_t x, int32_t y) { return static_cast<uint8_t>(40 + x + y); });
        SetView(HostRect{-5, 65, 125, -5}, 4);
        SetInterval(2);
        const HostArt lines = LayerGroup(kLinesLayer);
        for (int i = 0; i < 24; ++i) {
            std::vector<HostPoint> points;
            const double y = 4 + 2.1 * i;
            for (int k = 0; k <= 12; ++k) points.push_back({5 + 9.0 * k, y + std::sin(k * 0.9 + i) * 0.8});
            wave.push_back(MakePath(lines, points, 0.2 + 0.02 * (i % 5)));
        }
        std::vector<HostPoint> disc;
        for (int k = 0; k < 24; ++k) disc.push_back({60 + 12 * std::cos(k * 0.2618), 30 + 12 * std::sin(k * 0.2618)});
        MakePath(lines, disc, 0, true, true);
        MakePath(lines, {{10, 50}, {110, 12}}, 0.4);
    }

    void CreateAndSettle() {
        HostLayer previewLayer = nullptr;
        HostArt group = nullptr, existing = nullptr;
        ASSERT_EQ(EnsurePreviewLayer(previewLayer, group, existing), 0);
        ASSERT_EQ(engine->CreatePreviewImage(original, group), 0);
        ASSERT_EQ(engine->UpdatePreview(kUpdateChanges), 0);
        ASSERT_GT(engine->m_width, 400);
    }

    std::vector<float> Values() const {
        std::vector<float> v;
        for (int32_t y = 0; y < engine->m_height; ++y)
            for (int32_t x = 0; x < engine->m_width; ++x) v.push_back(engine->m_stencile0[engine->PixelIndex(x, y)]);
        return v;
    }
    std::vector<int16_t> Flows() const {
        std::vector<int16_t> v;
        for (int32_t y = 0; y < engine->m_height; ++y)
            for (int32_t x = 0; x < engine->m_width; ++x) v.push_back(engine->m_flow0[engine->PixelIndex(x, y)]);
        return v;
    }

    std::unique_ptr<HalftoneEngine> engine = std::make_unique<HalftoneEngine>();
    HostArt original = nullptr;
    std::vector<HostArt> wave;
};

TEST_F(PreviewIncrementalTest, AMovedLineGivesTheFieldsOfAFullRender) {
    CreateAndSettle();
    for (const double dy : {0.7, -1.9, 0.45}) {
        MovePath(wave[7], 0, dy);
        ASSERT_EQ(engine->UpdatePreview(kUpdateChanges), 0);
        EXPECT_LT(engine->m_clipRect.bottom - engine->m_clipRect.top, engine->m_height / 2) << "not incremental";
        const std::vector<float> values = Values();
        const std::vector<int16_t> flows = Flows();
        ASSERT_EQ(engine->UpdatePreview(kUpdateFull), 0);
        EXPECT_TRUE(values == Values()) << "values after moving by " << dy;
        EXPECT_TRUE(flows == Flows()) << "flows after moving by " << dy;
    }
}

// Edits that change a line's shape, its length or its width profile: what the
// last render kept of the line (its bounds, its length) is not taken again.
TEST_F(PreviewIncrementalTest, AReshapedLineGivesTheFieldsOfARenderThatKeptNothing) {
    CreateAndSettle();
    struct Case {
        const char* what;
        std::function<void(host::PathData&)> edit;
    };
    const Case cases[] = {
        {"one anchor raised: longer and higher", [](host::PathData& d) { d.anchors[6].point.y += 1.3; }},
        {"a handle pulled out", [](host::PathData& d) { d.anchors[3].out.y -= 2.5; }},
        {"the end anchor moved back along the line", [](host::PathData& d) { d.anchors.back().point.x -= 4; }},
        {"an anchor added at the start",
         [](host::PathData& d) {
             d.anchors.insert(d.anchors.begin(), d.anchors[0]);
             d.anchors[0].point.x -= 3;
         }},
        {"a width profile wider than the stroke",
         [](host::PathData& d) { d.widthProfile.points = {{0, 0.5, 0.5}, {0.5, 1.5, 1}, {1, 0.5, 0.5}}; }},
    };
    for (const Case& c : cases) {
        c.edit(*Model(wave[7]).Path());
        Doc().NoteChange(Model(wave[7]));
        ASSERT_EQ(engine->UpdatePreview(kUpdateChanges), 0);
        EXPECT_LT(engine->m_clipRect.bottom - engine->m_clipRect.top, engine->m_height) << "not incremental: " << c.what;
        const std::vector<float> values = Values();
        const std::vector<int16_t> flows = Flows();
        engine->m_pathGeometry.Clear();
        ASSERT_EQ(engine->UpdatePreview(kUpdateFull), 0);
        EXPECT_TRUE(values == Values()) << "values: " << c.what;
        EXPECT_TRUE(flows == Flows()) << "flows: " << c.what;
    }
}

}  // namespace
