// An engine over a document with an 80 x 40 grid, 4 pixels per point, I = 8
// pixels and the document's y axis turned downward: point (x, y) is pixel
// (4x, 40 - 4y). For the fused-line and filled-boundary renderers.
#pragma once

#include <cstring>
#include <vector>

#include "engine/halftone_engine.h"
#include "engine/span_clip.h"
#include "engine_document_fixture.h"

namespace engine_test {

// Each test gets `engine` already prepared by SetUpEngine. Tests that need a second engine to
// compare against call SetUpEngine on it, so both engines share the same grid, scales, clip and
// cap shapes.
class FusedEngineTest : public EngineDocumentTest {
public:
    static constexpr int32_t kW = 80;
    static constexpr int32_t kH = 40;

    FusedEngineTest() { SetUpEngine(engine); }

    // The order of steps matters. ResizeGrid allocates the planes, and BindRenderPlanes(0) then
    // points m_value, m_tag and m_flow and their second planes into them. Clear writes through
    // those pointers, so it has to come after both.
    static void SetUpEngine(HalftoneEngine& e) {
        ASSERT_EQ(InstallSpanClipFunction(), 0);
        ASSERT_EQ(e.ResizeGrid(kW, kH), 0);
        e.BindRenderPlanes(0);
        Clear(e);
        // Clip and margin both cover the whole 80 x 40 grid, so nothing drawn on it is cut away.
        e.m_clipRect = e.m_marginRect = IntRect{0, 0, kW, kH};
        // 8 pixels per interval is the 2-point line interval times 4 pixels per point; the half
        // and quarter values follow from it.
        e.m_intervalPx = 8;
        e.m_halfIntervalPx = 4;
        e.m_quarterIntervalPx = 2;
        e.m_pixelsPerPoint = 4;
        e.m_lineInterval = 2;
        // For example, document point (10, 5) maps to pixel (40, 20).
        e.m_documentToPixel = Matrix{4, 0, 0, -4, 0, 40};
        e.m_layerSettings.headCapShape = e.m_layerSettings.tailCapShape = kCapSharp;
    }
    // Resets every element up to m_pixelCount in both value, tag and flow planes, so a render
    // after it starts from a grid with no line.
    static void Clear(HalftoneEngine& e) {
        for (int64_t k = 0; k < e.m_pixelCount; ++k) {
            e.m_value[k] = e.m_value2[k] = kNoLine;
            e.m_tag[k] = e.m_tag2[k] = 0;
            e.m_flow[k] = e.m_flow2[k] = 0;
        }
    }
    // Compares only the m_value planes, bit for bit: tags and flows are ignored. It reads a's
    // pixel count from b too, so both engines must have been set up with the same grid.
    static bool SameValues(const HalftoneEngine& a, const HalftoneEngine& b) {
        return std::memcmp(a.m_value, b.m_value, sizeof(float) * static_cast<size_t>(a.m_pixelCount)) == 0;
    }

    // A failed lookup is reported as a non-fatal expectation, and the default-constructed style is
    // returned.
    HostPathStyle StyleOf(HostArt art) {
        HostPathStyle style;
        EXPECT_EQ(suites::PathStyle->GetPathStyle(art, &style, nullptr), 0);
        return style;
    }
    HostLayer Lines() { return Doc().LayerAt(kLinesLayer)->Handle(); }
    // A white line gets 0.0 in the first stroke colour component and a black line gets 1.0; the
    // engine tells the two apart by this.
    HostArt Line(std::vector<HostPoint> points, bool white, double width) {
        const HostArt path = MakePath(LayerGroup(kLinesLayer), points, width);
        Model(path).Path()->style.strokeColor.components[0] = white ? 0.0 : 1.0;
        return path;
    }
    // Takes pixel coordinates, not document points.
    float Value(int32_t x, int32_t y) const { return engine.m_value[engine.PixelIndex(x, y)]; }

    HalftoneEngine engine;
};

}  // namespace engine_test
