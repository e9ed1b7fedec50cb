// The checksum pass keeps each path's bounds and corner bounds from pass to
// pass: after any edit, kept or not seen by the host's time stamps, its
// checksums are those of a pass that kept nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/change_tracking.h"
#include "engine/halftone_engine.h"
#include "engine/stroke_sampling.h"
#include "engine_document_fixture.h"

namespace engine_test {
namespace {

// The grid is 100 columns by 60 rows; the left and right checksums hold one entry per column
// (kGridW) and the top and bottom ones one per row (kGridH), as the comparisons below read them.
constexpr int32_t kGridW = 100;
constexpr int32_t kGridH = 60;

class PathGeometryCacheTest : public EngineDocumentTest {
public:
    // Both engines get the same grid and the same matrix, which flips y: a document point (50, 38)
    // lands on pixel (50, 22), so any difference in their checksums comes only from what the
    // engine kept.
    void SetUp() override {
        for (HalftoneEngine* e : {&engine, &fresh}) {
            ASSERT_EQ(e->ResizeGrid(kGridW, kGridH), 0);
            e->m_documentToPixel = Matrix{1, 0, 0, -1, 0, kGridH};
        }
    }

    HostArt Lines() { return LayerGroup(kLinesLayer); }
    host::PathData& Data(HostArt path) { return *Model(path).Path(); }

    // The engine's pass, kept results and all, against a pass of an engine
    // that has kept nothing.
    void ExpectTheChecksumsOfAFreshPass(const char* what) {
        // The engine keeps its cache from pass to pass, while fresh has its kept geometry cleared
        // before each pass, so fresh always stands for a pass that kept nothing.
        engine.SwapChecksums();
        engine.ChecksumDocument();
        fresh.m_pathGeometry.Clear();
        fresh.ChecksumDocument();
        // Both arrays are copied into vectors of n entries, so only their equality is checked and
        // a failure names the array, not the entry.
        const auto same = [](const uint32_t* a, const uint32_t* b, int32_t n) {
            return std::vector<uint32_t>(a, a + n) == std::vector<uint32_t>(b, b + n);
        };
        EXPECT_TRUE(same(engine.m_leftCRC1, fresh.m_leftCRC1, kGridW)) << what << ": left";
        EXPECT_TRUE(same(engine.m_rightCRC1, fresh.m_rightCRC1, kGridW)) << what << ": right";
        EXPECT_TRUE(same(engine.m_topCRC1, fresh.m_topCRC1, kGridH)) << what << ": top";
        EXPECT_TRUE(same(engine.m_bottomCRC1, fresh.m_bottomCRC1, kGridH)) << what << ": bottom";
    }

    HalftoneEngine engine;
    HalftoneEngine fresh;
};

TEST_F(PathGeometryCacheTest, EveryEditGivesTheChecksumsOfAPassThatKeptNothing) {
    // A wavy line, and an open path with a sharp apex at (50, 30) whose corner
    // reaches past its bounds.
    const HostArt wavy = MakePath(Lines(), {{10, 20}, {30, 26}, {50, 18}}, 0.1);
    // The middle anchor (30, 26) gets handles to either side of it, so the segments curve instead
    // of running straight.
    Data(wavy).anchors[1].in = {24, 30};
    Data(wavy).anchors[1].out = {36, 22};
    const HostArt apex = MakePath(Lines(), {{60, 10}, {50, 30}, {40, 10}}, 0.2);
    // The apex's handles point back toward its neighbours, which gives the sharp corner whose
    // stroke reaches past the path's bounds.
    Data(apex).anchors[1].in = {55, 20};
    Data(apex).anchors[1].out = {45, 20};
    HostArt replaced = MakePath(Lines(), {{70, 40}, {90, 44}}, 0.1);
    // This first pass fills the cache before any edit, so every case below is checked against
    // results kept from the pass before it.
    engine.ChecksumDocument();

    // Edits written straight into the document, as the host's time stamps do
    // not see them (none is noted as a change).
    struct Case {
        const char* what;
        std::function<void()> edit;
    };
    // The cases run in order, each on top of the earlier ones; "the path closed", for example,
    // closes the apex already moved to (50, 38).
    const Case cases[] = {
        {"nothing changed", [] {}},
        {"an anchor moved", [&] { Data(wavy).anchors[2].point.y = 40; }},
        {"a handle pulled out", [&] { Data(wavy).anchors[1].in = {24, 55}; }},
        {"an anchor's last bit", [&] { Data(wavy).anchors[1].out.x = std::nextafter(36.0, 40.0); }},
        {"the apex sharpened", [&] { Data(apex).anchors[1].point = {50, 38}; }},
        {"the path closed", [&] { Data(apex).closed = true; }},
        {"an anchor added", [&] { Data(apex).anchors.push_back(host::Anchor{{45, 5}, {45, 5}, {45, 5}, 1}); }},
        {"the stroke widened: the corners reach farther", [&] { Data(apex).style.strokeWidth = 0.4; }},
        {"a width profile wider than the stroke",
         [&] { Data(apex).widthProfile.points = {{0, 0.5, 0.5}, {0.5, 2, 0.25}, {1, 0.5, 0.5}}; }},
        {"the layer's wave widens every line",
         [&] {
             // Wave length 2 mm, amplitude 4 mm, as two little-endian floats.
             const float wave[2] = {2, 4};
             // The two floats are copied byte for byte into the value stored on the lines layer's
             // group under kVibrationKey.
             host::Bytes bytes(sizeof wave);
             std::memcpy(bytes.data(), wave, sizeof wave);
             Doc().LayerAt(kLinesLayer)->Group().Dict().Set(kVibrationKey, bytes);
         }},
        {"deleted, and a path made in its place",
         [&] {
             // The new path takes the place of a deleted one, with its end moved from (90, 44) to
             // (95, 50); the pass must not reuse what the deleted path kept.
             ASSERT_EQ(Doc().DisposeArt(Model(replaced)), kHostOK);
             replaced = MakePath(Lines(), {{70, 40}, {95, 50}}, 0.1);
         }},
        {"a path deleted", [&] { ASSERT_EQ(Doc().DisposeArt(Model(wavy)), kHostOK); }},
    };
    for (const Case& c : cases) {
        c.edit();
        ExpectTheChecksumsOfAFreshPass(c.what);
    }
    // Three paths were made and two deleted (the first replaced path and wavy), which leaves apex
    // and the new replaced path.
    EXPECT_EQ(engine.m_pathGeometry.Count(), 2u) << "the deleted paths' results are forgotten";
}

TEST_F(PathGeometryCacheTest, KeepsNoMoreAnchorsThanItsBound) {
    const HostArt three = MakePath(Lines(), {{10, 20}, {30, 26}, {50, 18}}, 0.1);
    const HostArt four = MakePath(Lines(), {{10, 30}, {30, 36}, {50, 28}, {60, 30}}, 0.1);
    // The cache is bounded at 6 anchors in all: three keeps 3, and four would add 4, making 7.
    PathGeometryCache cache(6);
    EXPECT_NE(cache.Read(three), nullptr);
    EXPECT_EQ(cache.Read(four), nullptr) << "7 anchors kept would pass the bound of 6";
    EXPECT_EQ(cache.Count(), 1u);
    Data(three).anchors.push_back(host::Anchor{{70, 20}, {70, 20}, {70, 20}, 1});
    // Now 4 anchors; its own 3 kept before are counted out, so 4 fits within 6.
    EXPECT_NE(cache.Read(three), nullptr) << "4 anchors now";
    // Two ends of pass with no read between them leave three unread in the last pass, so its entry
    // is dropped.
    cache.EndPass();
    cache.EndPass();
    EXPECT_EQ(cache.Count(), 0u) << "not read in the last pass: forgotten";
    EXPECT_NE(cache.Read(four), nullptr) << "what the forgotten path kept is counted out";
    // Eight anchors exceed the bound of 6 on their own, so nothing is kept and four's earlier
    // entry is dropped, leaving a count of 0.
    Data(four).anchors.resize(8, Data(four).anchors.back());
    EXPECT_EQ(cache.Read(four), nullptr) << "grown past the bound: worked out directly";
    EXPECT_EQ(cache.Count(), 0u);
    Data(four).anchors.resize(6);
    EXPECT_NE(cache.Read(four), nullptr) << "what was kept is counted out again";

    // Through the checksum pass: with nothing kept the checksums are the same.
    HalftoneEngine bounded;
    ASSERT_EQ(bounded.ResizeGrid(kGridW, kGridH), 0);
    bounded.m_documentToPixel = engine.m_documentToPixel;
    // A bound of 0 keeps nothing, so every path is worked out directly; its checksums must equal
    // those of engine, which keeps everything.
    bounded.m_pathGeometry = PathGeometryCache(0);
    bounded.ChecksumDocument();
    engine.ChecksumDocument();
    EXPECT_EQ(bounded.m_pathGeometry.Count(), 0u);
    EXPECT_TRUE(std::vector<uint32_t>(bounded.m_leftCRC1, bounded.m_leftCRC1 + kGridW) ==
                std::vector<uint32_t>(engine.m_leftCRC1, engine.m_leftCRC1 + kGridW));
    EXPECT_TRUE(std::vector<uint32_t>(bounded.m_topCRC1, bounded.m_topCRC1 + kGridH) ==
                std::vector<uint32_t>(engine.m_topCRC1, engine.m_topCRC1 + kGridH));
}

// Seven shapes, open and closed, against 3 matrices and 9 rectangles, make 378 comparisons with
// the host's own segment test.
TEST_F(PathGeometryCacheTest, TheTestAgainstTheClipAnswersAsTheHostsSegmentsDo) {
    const double nan = std::nan("");
    const std::vector<host::AnchorList> shapes = {
        {},
        {{{20, 20}, {15, 20}, {25, 30}, 1}},
        {{{10, 10}, {10, 10}, {10, 10}, 1}, {{40, 10}, {40, 10}, {40, 10}, 1}},
        // A handle that reaches far beyond the anchors, and one that only
        // counts when the path is closed.
        {{{10, 10}, {-30, 80}, {20, 55}, 1}, {{40, 12}, {35, 40}, {45, 5}, 1}, {{60, 30}, {70, 30}, {90, 58}, 1}},
        {{{1e9, 10}, {1e9, 10}, {1e9, 10}, 1}, {{-1e9, 12}, {-1e9, 12}, {-1e9, 12}, 1}},
        {{{10, nan}, {10, 10}, {10, 10}, 1}, {{40, 10}, {40, 10}, {40, 10}, 1}},
        {{{10, 10}, {10, 10}, {10, 10}, 1}, {{1.0 / 0.0, 10}, {40, 10}, {40, 10}, 1}},
    };
    // The rectangles include one of zero size at (10, 50), one left of the grid and thin ones that
    // only a handle's curve can reach.
    const IntRect rects[] = {{0, 0, 100, 60}, {0, 0, 5, 5}, {30, 30, 50, 45}, {60, 0, 100, 20}, {9, 49, 11, 51},
                             {10, 50, 10, 50}, {41, 47, 70, 49}, {-5, 2, 0, 3}, {89, 1, 91, 2}};
    // The matrices are the grid's flip, the flip scaled 4 times and one that skews and shrinks.
    const Matrix matrices[] = {{1, 0, 0, -1, 0, 60}, {4, 0, 0, -4, 20, 240}, {0.5, 0.3, -0.2, -0.7, 3, 50}};
    for (size_t k = 0; k < shapes.size(); ++k)
        for (const bool closed : {false, true}) {
            const HostArt path = Make(host::ArtType::path, Lines());
            Data(path).anchors = shapes[k];
            Data(path).closed = closed;
            // A default-sized cache must keep an entry for every shape here, empty, one anchor,
            // NaN and infinite coordinates included.
            PathGeometryCache cache;
            PathGeometryCache::Entry* entry = cache.Read(path);
            ASSERT_NE(entry, nullptr);
            for (const Matrix& M : matrices)
                for (const IntRect& R : rects)
                    EXPECT_EQ(entry->TouchesRect(M, R), PathTouchesRect(path, M, R) != 0)
                        << "shape " << k << (closed ? " closed" : " open") << ", rect " << R.left << " " << R.top
                        << " " << R.right << " " << R.bottom << ", matrix a " << M.a;
        }
}

}  // namespace
}  // namespace engine_test
