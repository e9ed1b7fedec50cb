// The rasterizer's traversal over a host document: layers, sublayers, groups,
// hidden art, paint, tags, the width cap and level maps.
#include "engine/render_layers.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <vector>

#include "document/layer_line_settings.h"
#include "document/line_interval.h"
#include "document/name_tags.h"
#include "engine/halftone_engine.h"
#include "engine/primitive_list.h"
#include "engine/working_grid.h"
#include "engine/span_clip.h"
#include "engine_document_fixture.h"
#include "scratch_files.h"
#include "shell/suites.h"

namespace {

using engine_test::EngineDocumentTest;

constexpr HostMatrix kImageMatrix{1, 0, 0, 1, 0, 50};

// The flat gray document: a 100 x 50 original of gray 128 under the view
// (-10, 60, 110, -10) at zoom 1, with the default line interval.
class RenderLayersTest : public EngineDocumentTest {
public:
    RenderLayersTest() {
        EXPECT_EQ(InstallSpanClipFunction(), 0);
        original = MakeOriginal(100, 50, kImageMatrix, [](int32_t, int32_t) -> uint8_t { return 128; });
        SetView(HostRect{-10, 60, 110, -10}, 1);
    }

    // Sets the grid and its interval up as the render driver does.
    HostErr SetUpGrid() {
        int32_t force = 1;
        if (HostErr err = engine.renewOriginalImage(original, force)) return err;
        double interval = kDefaultStrokeInterval;
        ReadStrokeInterval(interval);
        engine.m_lineInterval = GridLineInterval(interval);
        engine.m_intervalPx = engine.m_lineInterval * engine.m_pixelsPerPoint;
        engine.m_halfIntervalPx = engine.m_intervalPx / 2;
        engine.m_quarterIntervalPx = engine.m_intervalPx / 4;
        return 0;
    }
    // Sets the grid up and renders into the fields.
    HostErr Render() {
        EXPECT_EQ(SetUpGrid(), 0);
        engine.m_clipRect = engine.m_marginRect = IntRect{0, 0, engine.m_width, engine.m_height};
        return engine.RenderLayers(1);
    }
    float Value(int32_t x, int32_t y) const { return engine.m_value[engine.PixelIndex(x, y)]; }
    uint16_t Tag(int32_t x, int32_t y) const { return engine.m_tag[engine.PixelIndex(x, y)]; }
    std::vector<float> Values() const { return {engine.m_value, engine.m_value + engine.m_pixelCount}; }

    HostArt Lines() { return LayerGroup(kLinesLayer); }
    HostArt Stroke(HostArt parent, double y = 25) { return MakePath(parent, {{10, y}, {80, y}}, 0.1); }
    void Hide(HostArt art) { Model(art).SetAttributesRaw(Model(art).Attributes() | host::kAttrHidden); }

    HalftoneEngine engine;
    HostArt original = nullptr;
};

TEST_F(RenderLayersTest, ThinBlackStrokeOverFlatGray) {
    Stroke(Lines());
    ASSERT_EQ(Render(), 0);
    ASSERT_EQ(engine.m_pixelsPerPoint, 4.0);
    const float across[] = {-128, 0, 128, 256, 128, 0, -128};
    for (int32_t x = 41; x <= 319; ++x) {
        for (int32_t k = 0; k < 7; ++k) ASSERT_EQ(Value(x, 97 + k), across[k]) << x << "," << 97 + k;
        ASSERT_EQ(Value(x, 96), kNoLine) << x;
        ASSERT_EQ(Value(x, 104), kNoLine) << x;
    }
}

TEST_F(RenderLayersTest, HiddenLayersGroupsAndPathsChangeNothing) {
    Stroke(Lines());
    ASSERT_EQ(Render(), 0);
    const std::vector<float> plain = Values();

    // A hidden group, a hidden path and a hidden layer, each holding a stroke
    // elsewhere.
    const HostArt group = Make(host::ArtType::group, Lines());
    Stroke(group, 10);
    Hide(group);
    Hide(Stroke(Lines(), 15));
    Doc().InsertLayer(0, u"Hidden");
    Stroke(LayerGroup(0), 35);
    Doc().LayerAt(0)->visible = false;
    ASSERT_EQ(Render(), 0);
    EXPECT_EQ(Values(), plain);
}

TEST_F(RenderLayersTest, AStrokeInAVisibleGroupDrawsAsAtTopLevel) {
    const HostArt path = Stroke(Lines());
    ASSERT_EQ(Render(), 0);
    const std::vector<float> topLevel = Values();
    Hide(path);
    Stroke(Make(host::ArtType::group, Lines()));
    ASSERT_EQ(Render(), 0);
    EXPECT_EQ(Values(), topLevel);
}

TEST_F(RenderLayersTest, FilledAndStrokedPathRendersAsTheFillAlone) {
    const HostArt path = MakePath(Lines(), {{10, 10}, {80, 10}, {80, 40}, {10, 40}}, 0.1, true, true);
    ASSERT_EQ(Render(), 0);
    const std::vector<float> both = Values();
    Model(path).Path()->style.strokePaint = 0;
    ASSERT_EQ(Render(), 0);
    // Only the fill and the band along its outline: the stroke draws nothing.
    EXPECT_EQ(Values(), both);
    int32_t band = 0;
    for (float v : both) band += v != kNoLine;
    EXPECT_GT(band, 0) << "the boundary band is drawn";
}

TEST_F(RenderLayersTest, OnlySpecialLayersLeaveTheFieldsEmpty) {
    Stroke(Lines());
    Doc().LayerAt(kLinesLayer)->title = u"[$]";
    ASSERT_EQ(Render(), 0);
    for (int64_t k = 0; k < engine.m_pixelCount; ++k) {
        ASSERT_EQ(engine.m_value[k], kNoLine);
        ASSERT_EQ(engine.m_tag[k], 0);
    }
}

TEST_F(RenderLayersTest, PathsOfALayerGetConsecutiveTagsFromItsBase) {
    Doc().InsertLayer(0, u"Top");  // the line layer becomes index 1: base 0x100
    Stroke(LayerGroup(1), 25);
    Stroke(LayerGroup(1), 10);  // the last child, drawn first
    ASSERT_EQ(Render(), 0);
    EXPECT_EQ(Tag(160, 160), 0x100);
    EXPECT_EQ(Tag(160, 100), 0x101);
}

// Rows of column 160 inside a line (values 0..256).
int32_t PaintedRows(const RenderLayersTest& t) {
    int32_t rows = 0;
    for (int32_t y = 0; y < t.engine.m_height; ++y) {
        const float v = t.Value(160, y);
        rows += v >= 0 && v <= 256;
    }
    return rows;
}

TEST_F(RenderLayersTest, SinglePathWidthIsCappedAtAFifthOfTheIntervalButNotACompoundsMembers) {
    // 0.5 pt on a 1 pt interval draws 0.2 pt: half-width 4 pixels, exactly I.
    MakePath(Lines(), {{10, 25}, {80, 25}}, 0.5);
    ASSERT_EQ(Render(), 0);
    for (int64_t k = 0; k < engine.m_pixelCount; ++k) ASSERT_FALSE(std::isnan(engine.m_value[k])) << k;
    const int32_t single = PaintedRows(*this);
    EXPECT_GE(single, 7);
    EXPECT_LE(single, 9);

    // The same stroke as a compound path's member keeps its 0.5 pt (a compound
    // path takes its first member's style).
    Hide(Doc().LayerAt(kLinesLayer)->Group().LastChild()->Handle());
    const HostArt compound = Make(host::ArtType::compoundPath, Lines());
    MakePath(compound, {{10, 25}, {80, 25}}, 0.5);
    ASSERT_EQ(Render(), 0);
    EXPECT_GT(PaintedRows(*this), single + 8);
}

// The six fields as bytes.
std::vector<uint8_t> FieldBytes(const HalftoneEngine& e) {
    std::vector<uint8_t> bytes;
    const auto add = [&](const void* plane, size_t element) {
        const auto* p = static_cast<const uint8_t*>(plane);
        bytes.insert(bytes.end(), p, p + element * static_cast<size_t>(e.m_pixelCount));
    };
    add(e.m_value, 4), add(e.m_value2, 4), add(e.m_tag, 2), add(e.m_tag2, 2), add(e.m_flow, 2), add(e.m_flow2, 2);
    return bytes;
}

// Byte differences between the fields a recording gives (its ranges sampled
// and drawn after the walk by `threads` threads, replayed by 3) and those of the
// same walk drawing every primitive at once, over the clip rectangle `clip`
// with an 8-pixel margin; `drawn` counts the pixels with a line.
size_t RecordedAgainstDirect(HalftoneEngine& engine, const IntRect& clip, int threads, size_t& drawn) {
    engine.m_clipRect = clip;
    engine.m_marginRect = IntRect{clip.left - 8, clip.top - 8, clip.right + 8, clip.bottom + 8};
    const int before = omp_get_max_threads();
    omp_set_num_threads(threads);
    PrimitiveList list;
    const HostErr recordErr = RecordLayers(engine, list);
    list.Replay(RenderFieldsOf(engine), 0, engine.m_rows, 3);
    omp_set_num_threads(before);
    EXPECT_EQ(recordErr, 0);
    const std::vector<uint8_t> recorded = FieldBytes(engine);

    PrimitiveList().Replay(RenderFieldsOf(engine), 0, engine.m_rows);  // presets the fields
    int32_t count = 0;
    EXPECT_EQ(suites::Layer->CountLayers(&count), 0);
    for (int32_t i = count - 1; i >= 0; --i) {
        HostLayer layer = nullptr;
        EXPECT_EQ(suites::Layer->GetNthLayer(i, &layer), 0);
        if (IsSpecialLayer(layer)) continue;
        engine.m_tagBase = engine.m_pathTag = i << 8;
        EXPECT_EQ(RenderLayer(engine, layer), 0);  // nothing records: drawn at once
    }
    const std::vector<uint8_t> direct = FieldBytes(engine);
    EXPECT_EQ(recorded.size(), direct.size());
    size_t differing = 0;
    for (size_t k = 0; k < direct.size() && k < recorded.size(); ++k) differing += recorded[k] != direct[k];
    drawn = 0;
    for (int64_t k = 0; k < engine.m_pixelCount; ++k) drawn += engine.m_value[k] != kNoLine;
    return differing;
}

// Waving lines 3.3 points apart, every fourth white, a filled shape among them,
// a line across all of them and a closed stroke.
void MakeWavingLines(engine_test::EngineDocumentTest& doc, HostArt lines) {
    for (int i = 0; i < 12; ++i) {
        const double y = 5 + 3.3 * i;
        const HostArt wave = doc.MakePath(lines, {{2, y}, {30, y + 6}, {55, y - 4}, {95, y + 2}}, 0.05 + 0.04 * i);
        if (i % 4 == 3) {
            doc.Model(wave).Path()->style.strokeColor = host::Color{host::kColorGray, {0.0, 0, 0, 0}};  // white
        }
        if (i == 5) doc.MakePath(lines, {{20, 12}, {60, 12}, {60, 35}, {20, 35}}, 0, true, true);
    }
    doc.MakePath(lines, {{50, 2}, {52, 48}}, 0.3);  // across every wave
    doc.MakePath(lines, {{70, 10}, {85, 10}, {85, 30}}, 0.2, true);
}

// Recording defers the stroke ranges: they are sampled and drawn after the
// walk, in parallel, each at its place: the fields must come out as when every
// primitive is drawn the moment the walk reaches it, with strokes, fills and
// white art overlapping in an order that matters, on the whole grid and on a
// clip rectangle of an incremental update.
TEST_F(RenderLayersTest, RecordedDrawingEqualsDrawingDuringTheWalk) {
    MakeWavingLines(*this, Lines());
    ASSERT_EQ(SetUpGrid(), 0);
    engine.BindRenderPlanes(1);
    const IntRect whole{0, 0, engine.m_width, engine.m_height};
    const IntRect clips[] = {whole, IntRect{100, 60, 260, 140}};
    for (const IntRect& clip : clips) {
        size_t drawn = 0;
        EXPECT_EQ(RecordedAgainstDirect(engine, clip, omp_get_max_threads(), drawn), 0u)
            << "clip " << clip.left << "," << clip.top;
        EXPECT_GT(drawn, 1000u);
    }
}

// The same with the layer's settings that make sampling read more than the
// segments: a wave (the host's length of each sample's direction, read between
// placing the samples and moving them), a level profile over a graded image
// (each sample's image factor), both, dashes (ranges drawn at once beside the
// deferred ones) and stipple dots among the lines; sampled by one and by four
// threads.
TEST_F(RenderLayersTest, RecordedDrawingEqualsDrawingDuringTheWalkWithWavesLevelsDashesAndDots) {
    host::RasterData& image = *Model(original).Raster();  // graded instead of flat
    for (size_t k = 0; k < image.pixels.size(); ++k) image.pixels[k] = static_cast<uint8_t>(40 + (k * 7 + k / 100 * 3) % 180);
    std::vector<uint8_t> mask(kVibrationMaskBytes);
    for (size_t k = 0; k < mask.size(); ++k) mask[k] = static_cast<uint8_t>((k * 37 + k / 512 * 11) % 256);
    ASSERT_EQ(engine.m_vibrationMask.LoadFile(engine_test::WriteScratchFile("wave-mask.raw", mask).c_str()), 0);
    MakeWavingLines(*this, Lines());
    for (int i = 0; i < 6; ++i) {
        const HostArt dot = MakePath(Lines(), {{8.0 + 15 * i, 20.0 + 2 * i}}, 0.04 + 0.01 * i);
        Model(dot).SetNameRaw(u"[.]");
    }
    ASSERT_EQ(suites::Layer->SetCurrentLayer(Doc().LayerAt(kLinesLayer)->Handle()), 0);
    const LevelNode levels[] = {{0, 30}, {120, 200}, {255, 250}};
    struct Case {
        const char* name;
        float waveLength, waveAmplitude;
        int32_t levelNodes, dashLevel;
    };
    const Case cases[] = {
        {"wave", 7.0f, 0.3f, 0, 0},
        {"level profile", 1.0f, 0.0f, 3, 0},
        {"wave and level profile", 4.0f, 0.5f, 3, 0},
        {"wave without a wave length", 0.0f, 0.5f, 0, 0},
        {"wave and dashes", 7.0f, 0.3f, 0, 40},
    };
    const IntRect clips[] = {IntRect{0, 0, 0, 0}, IntRect{100, 60, 260, 140}};
    for (const Case& c : cases) {
        ASSERT_EQ(WriteVibration(c.waveLength, c.waveAmplitude), 0) << c.name;
        ASSERT_EQ(WriteLevelProfile(levels, c.levelNodes), 0) << c.name;
        ASSERT_EQ(WriteDashSetting(c.dashLevel, 1.0f), 0) << c.name;
        ASSERT_EQ(SetUpGrid(), 0) << c.name;
        engine.BindRenderPlanes(1);
        for (IntRect clip : clips) {
            if (IntRect::IsEmpty(clip)) clip = IntRect{0, 0, engine.m_width, engine.m_height};
            for (const int threads : {1, 4}) {
                size_t drawn = 0;
                EXPECT_EQ(RecordedAgainstDirect(engine, clip, threads, drawn), 0u)
                    << c.name << ", clip " << clip.left << "," << clip.top << ", " << threads << " threads";
                EXPECT_GT(drawn, 1000u) << c.name;
            }
        }
    }
}

// An update's clip rectangle: filled art that misses it is passed over (the
// list holds no fill of it, the tags after it advance as if it were drawn),
// art that crosses its edge still draws, and inside the clip the fields are
// those of a render of the whole grid.
TEST_F(RenderLayersTest, FilledArtOutsideTheClipChangesNothingAndArtAcrossItsEdgeDraws) {
    const IntRect clip{100, 60, 260, 140};  // points 25..65 across, 15..35 up
    struct Case {
        const char* name;
        std::vector<HostPoint> square;
        bool compound;
        bool draws;
    };
    const Case cases[] = {
        {"path far below", {{20, 2}, {40, 2}, {40, 8}, {20, 8}}, false, false},
        {"compound far right", {{80, 20}, {95, 20}, {95, 30}, {80, 30}}, true, false},
        {"path across the top edge", {{35, 30}, {50, 30}, {50, 40}, {35, 40}}, false, true},
        {"compound across the left edge", {{18, 20}, {30, 20}, {30, 25}, {18, 25}}, true, true},
    };
    MakePath(Lines(), {{5, 32}, {95, 26}}, 0.1);  // drawn after each square, with the next tag
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostArt compound = c.compound ? Make(host::ArtType::compoundPath, Lines()) : nullptr;
        const HostArt path = MakePath(compound ? compound : Lines(), c.square, 0, true, true);
        const HostArt square = compound ? compound : path;
        const HostArt before = MakePath(Lines(), {{5, 20}, {95, 30}}, 0.1);  // drawn first

        ASSERT_EQ(Render(), 0);  // sets the grid up
        PrimitiveList list;
        const auto record = [&](const IntRect& r) {
            engine.m_clipRect = r;
            engine.m_marginRect = IntRect{r.left - 8, r.top - 8, r.right + 8, r.bottom + 8};
            ASSERT_EQ(RecordLayers(engine, list), 0);
            list.Replay(RenderFieldsOf(engine), 0, engine.m_rows, 3);
        };
        record(IntRect{0, 0, engine.m_width, engine.m_height});
        const std::vector<uint8_t> whole = FieldBytes(engine);
        record(clip);
        const std::vector<uint8_t> clipped = FieldBytes(engine);
        // Per pixel of the clip: value, value2 (4 bytes), tag, tag2, flow, flow2 (2).
        const size_t n = static_cast<size_t>(engine.m_pixelCount);
        const size_t planes[][2] = {{0, 4}, {4 * n, 4}, {8 * n, 2}, {10 * n, 2}, {12 * n, 2}, {14 * n, 2}};
        size_t differing = 0;
        for (int32_t y = clip.top; y < clip.bottom; ++y)
            for (int32_t x = clip.left; x < clip.right; ++x)
                for (const auto& plane : planes) {
                    const size_t at = plane[0] + plane[1] * static_cast<size_t>(engine.PixelIndex(x, y));
                    differing += std::memcmp(&whole[at], &clipped[at], plane[1]) != 0;
                }
        EXPECT_EQ(differing, 0u);
        size_t fills = 0;
        for (size_t i = 0; i < list.Count(); ++i) fills += list.At(i).kind == PrimitiveKind::artInside;
        EXPECT_EQ(fills, c.draws ? 1u : 0u);
        EXPECT_GT(list.Count(), fills) << "the strokes across the clip draw";
        Hide(square);
        Hide(before);
    }
}

TEST(PathTagTest, AdvancesAndWrapsToTheLayerBase) {
    HalftoneEngine engine;
    engine.m_tagBase = engine.m_pathTag = 3 << 8;
    AdvancePathTag(engine);
    EXPECT_EQ(engine.m_pathTag, 0x301);
    engine.m_pathTag = 0x3FF;
    AdvancePathTag(engine);
    EXPECT_EQ(engine.m_pathTag, 0x300);
}

struct LevelMapCase {
    const char* name;
    std::vector<LevelNode> nodes;
    int32_t level;
    double expected;
};

TEST(BuildLevelMapTest, MapsLevelsPerCase) {
    const LevelMapCase cases[] = {
        {"one node holds everywhere", {{40, 60}}, 0, 153.0},
        {"one node holds everywhere", {{40, 60}}, 255, 153.0},
        {"identity", {{0, 0}, {100, 100}}, 0, 0.0},
        {"identity", {{0, 0}, {100, 100}}, 77, 77.0},
        {"identity", {{0, 0}, {100, 100}}, 255, 255.0},
        {"held below the first node", {{20, 10}, {100, 100}}, 30, 25.5},
        // Held at the last entry written (127: 254), not at the node's 255.
        {"held above the last node", {{0, 0}, {50, 100}}, 200, 254.0},
        {"two nodes at one input step", {{0, 0}, {50, 20}, {50, 80}, {100, 100}}, 200, 233.0},
    };
    for (const LevelMapCase& c : cases) {
        HalftoneEngine engine;
        engine.m_layerSettings.levelNodeCount = static_cast<int32_t>(c.nodes.size());
        for (size_t i = 0; i < c.nodes.size(); ++i) engine.m_layerSettings.levelNodes[i] = c.nodes[i];
        BuildLevelMap(engine);
        for (double v : engine.m_levelMap) ASSERT_TRUE(std::isfinite(v)) << c.name;
        EXPECT_NEAR(engine.m_levelMap[c.level], c.expected, 1e-4) << c.name;
    }
}

}  // namespace
