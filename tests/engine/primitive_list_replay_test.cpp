// The rasterizer's replay writes what drawing the primitives one after another
// writes, byte for byte in all six fields, for any number of threads: many
// overlapping primitives of every kind, several paths and layers and drawing
// modes, so that the order of the writes to a pixel decides what it holds.
// Lists long enough to be sorted into bands by several threads at once keep
// their recorded order within each band; short, wide clips (an update's) clear
// whole rows, draw within the clip and report every row drawn once.
#include <gtest/gtest.h>

#include <mutex>
#include <random>
#include <vector>

#include "engine/primitive_list.h"
#include "render_fields_fixture.h"
#include "shell/cpu_features.h"

namespace engine_test {
namespace {

class PrimitiveListReplayTest : public RenderFieldsTest {
public:
    ~PrimitiveListReplayTest() override { OverrideHasAvx2(-1); }

    struct Fields {
        std::vector<float> value, value2;
        std::vector<uint16_t> tag, tag2;
        std::vector<int16_t> flow, flow2;
        bool operator==(const Fields&) const = default;
    };
    Fields Save() const {
        const auto n = static_cast<size_t>(engine.m_pixelCount);
        return Fields{{engine.m_value, engine.m_value + n}, {engine.m_value2, engine.m_value2 + n},
                      {engine.m_tag, engine.m_tag + n},     {engine.m_tag2, engine.m_tag2 + n},
                      {engine.m_flow, engine.m_flow + n},   {engine.m_flow2, engine.m_flow2 + n}};
    }

    // Draws `count` random primitives on the engine (recorded when a list is
    // set), changing path, layer and drawing mode now and then. The same seed
    // draws the same primitives.
    void DrawRandomPrimitives(uint32_t seed, int count) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> x(-6, engine.m_width + 6), y(-6, engine.m_height + 6), unit(0, 1);
        std::uniform_int_distribution<int> kind(0, 8);
        const auto point = [&] { return Vec2{x(rng), y(rng)}; };
        const auto near = [&](Vec2 p, double reach) {
            return Vec2{p.x + reach * (2 * unit(rng) - 1), p.y + reach * (2 * unit(rng) - 1)};
        };
        engine.m_tagBase = 0x100;
        engine.m_pathTag = 0x100;
        for (int i = 0; i < count; ++i) {
            if (i % 37 == 0) engine.m_pathTag = engine.m_tagBase + static_cast<int32_t>(rng() % 200);
            if (i % 301 == 0) {
                engine.m_tagBase = static_cast<int32_t>(1 + rng() % 3) << 8;
                engine.m_pathTag = engine.m_tagBase;
                SetMode(static_cast<int32_t>(rng() % 4));
            }
            const int32_t white = static_cast<int32_t>(rng() % 2);
            const Vec2 P = point(), Q = near(P, 6);
            if (Vec2::Distance(P, Q) < 0.5) continue;
            const double w = 0.3 + 9 * unit(rng);
            switch (kind(rng)) {
                case 0:
                case 1:
                case 2:  // the common case: plain quads, four pixels at a time under "Normal"
                    FillBoundaryQuad(engine, MakeQuad(P, Q, w, w, w, w), w, white, 0);
                    break;
                case 3:
                    FillBoundaryQuad(engine, MakeQuad(P, Q, w, w, w, w), 7.5, white, 1);
                    break;
                case 4:
                    FillStrokeQuad(engine, MakeQuad(P, Q, w, 0.7 * w, 1.2 * w, w, 0, 1), static_cast<int32_t>(rng() % 2),
                                   white, static_cast<int32_t>(rng() % 2));
                    break;
                case 5:
                    FillRoundJoin(engine, P, near(P, 8), near(P, 8), w, 0, white);
                    break;
                case 6:
                    FillWedge(engine, P, near(P, 8), near(P, 8), 2, 128, white ? 256 : 0, white ? -1 : 1);
                    break;
                case 7: {
                    Vec2 B = near(P, 8), C = near(P, 8);
                    FillTriangle(engine, P, B, C, 256 * unit(rng), 256 * unit(rng), 256 * unit(rng));
                    break;
                }
                default:
                    FillDot(engine, P, 0.5 + 3 * unit(rng), 4 + 3 * unit(rng), white);
                    break;
            }
        }
    }
};

TEST_F(PrimitiveListReplayTest, ReplayWritesWhatDrawingInOrderWritesForAnyThreadCount) {
    for (const int avx2 : {0, 1}) {
        if (avx2 && !HasAvx2()) continue;
        OverrideHasAvx2(avx2);
        for (const int count : {300, 9000}) {  // one run, and runs sorted by several threads
            SetUp();
            SetInterval(7.5);
            DrawRandomPrimitives(static_cast<uint32_t>(count), count);
            const Fields drawn = Save();

            PrimitiveList list;
            engine.m_primitives = &list;
            DrawRandomPrimitives(static_cast<uint32_t>(count), count);
            engine.m_primitives = nullptr;
            ASSERT_GT(list.Count(), static_cast<size_t>(count / 2));
            for (const int threads : {1, 2, 3, 8}) {
                for (int64_t k = 0; k < engine.m_pixelCount; ++k) engine.m_value[k] = 1.0f;  // cleared by the replay
                list.Replay(RenderFieldsOf(engine), 0, engine.m_rows, threads);
                EXPECT_TRUE(Save() == drawn) << count << " primitives, " << threads << " threads, avx2 " << avx2;
            }
        }
    }
}

// The rows the replay reports finished, each row counted.
struct RowsCounted final : RowsDrawn {
    explicit RowsCounted(int32_t rows) : times(static_cast<size_t>(rows), 0) {}
    void Drawn(int32_t top, int32_t bottom) override {
        const std::lock_guard<std::mutex> hold(lock);
        for (int32_t y = top; y < bottom; ++y) ++times[static_cast<size_t>(y)];
    }
    std::mutex lock;
    std::vector<int> times;
};

TEST_F(PrimitiveListReplayTest, ShortWideClipsReplayWhatDrawingInOrderWrites) {
    // A grid much wider than tall, as an update's clip of a few lines' rows.
    constexpr int32_t kWide = 420, kShort = 36;
    const IntRect clips[] = {
        {0, 0, kWide, kShort},     // the whole grid
        {37, 5, 333, 31},          // within it: the rows around it are cleared all the same
        {-20, -4, kWide + 9, 17},  // reaching beyond the grid
        {100, 0, 170, kShort},     // narrow and as tall as the grid
    };
    for (const int avx2 : {0, 1}) {
        if (avx2 && !HasAvx2()) continue;
        OverrideHasAvx2(avx2);
        for (const IntRect& clip : clips) {
            SetUp();
            ASSERT_EQ(engine.ResizeGrid(kWide, kShort), 0);
            engine.BindRenderPlanes(0);
            const auto preset = [&] {
                for (int64_t k = 0; k < engine.m_pixelCount; ++k) {
                    engine.m_value[k] = engine.m_value2[k] = kNoLine;
                    engine.m_tag[k] = engine.m_tag2[k] = 0;
                    engine.m_flow[k] = engine.m_flow2[k] = 0;
                }
            };
            preset();
            engine.m_clipRect = clip;
            SetInterval(7.5);
            DrawRandomPrimitives(7, 6000);
            const Fields drawn = Save();

            preset();
            PrimitiveList list;
            engine.m_primitives = &list;
            DrawRandomPrimitives(7, 6000);
            engine.m_primitives = nullptr;
            for (const int threads : {1, 2, 3, 8}) {
                for (int64_t k = 0; k < engine.m_pixelCount; ++k) {  // cleared by the replay
                    engine.m_value[k] = engine.m_value2[k] = 1.0f;
                    engine.m_tag[k] = engine.m_tag2[k] = 7;
                    engine.m_flow[k] = engine.m_flow2[k] = 7;
                }
                RowsCounted rows(engine.m_rows);
                list.Replay(RenderFieldsOf(engine), 0, engine.m_rows, threads, &rows);
                EXPECT_TRUE(Save() == drawn) << "clip " << clip.left << "," << clip.top << " " << threads
                                             << " threads, avx2 " << avx2;
                EXPECT_EQ(rows.times, std::vector<int>(static_cast<size_t>(engine.m_rows), 1))
                    << "clip " << clip.left << " " << threads;
            }
        }
    }
}

}  // namespace
}  // namespace engine_test
