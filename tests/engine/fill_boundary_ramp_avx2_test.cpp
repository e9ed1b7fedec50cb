// Constant-width quads drawn four pixels at a time (AVX2) and eight at a time
// (AVX-512, where the processor has it) write the same fields as the
// one-by-one code: random quads of every width and direction over fields
// already holding lines of this layer and others, painted and not.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "render_fields_fixture.h"
#include "shell/cpu_features.h"

namespace engine_test {
namespace {

class FillBoundaryRampAvx2Test : public RenderFieldsTest {
public:
    ~FillBoundaryRampAvx2Test() override {
        OverrideHasAvx2(-1);
        OverrideHasAvx512(-1);
    }

    struct Fields {
        std::vector<float> value;
        std::vector<uint16_t> tag;
        std::vector<int16_t> flow;
        bool operator==(const Fields&) const = default;
    };
    Fields Save() const {
        const auto n = static_cast<size_t>(engine.m_pixelCount);
        return Fields{{engine.m_value, engine.m_value + n}, {engine.m_tag, engine.m_tag + n},
                      {engine.m_flow, engine.m_flow + n}};
    }
    void Restore(const Fields& f) {
        std::copy(f.value.begin(), f.value.end(), engine.m_value);
        std::copy(f.tag.begin(), f.tag.end(), engine.m_tag);
        std::copy(f.flow.begin(), f.flow.end(), engine.m_flow);
    }
};

// The vector kernels the processor can run: AVX2, and AVX-512 where it has it.
std::vector<int32_t> Avx512Choices() { return HasAvx512() ? std::vector<int32_t>{0, 1} : std::vector<int32_t>{0}; }

// Draws random quads over random fields one by one, then with each vector
// kernel, and compares; `quadAt` makes each quad. Answers how many drew anything.
template <class MakeQuadFn>
int CompareOneByOneWithFourAtATime(FillBoundaryRampAvx2Test& t, std::mt19937& rng, MakeQuadFn&& quadAt) {
    HalftoneEngine& engine = t.engine;
    std::uniform_real_distribution<float> level(-300, 560);
    std::uniform_int_distribution<int> pick(0, 3);
    int drawn = 0;
    for (int round = 0; round < 300 && !::testing::Test::HasFailure(); ++round) {
        for (int64_t k = 0; k < engine.m_pixelCount; ++k) {
            const int kind = pick(rng);
            engine.m_value[k] = kind == 0 ? kNoLine : level(rng);
            engine.m_tag[k] = kind == 1 ? 0 : static_cast<uint16_t>(kind == 2 ? 0x305 : 0x104);
            engine.m_flow[k] = static_cast<int16_t>(rng());
        }
        t.SetInterval(round % 3 == 0 ? 7.5 : round % 3 == 1 ? 8.0 : 4.0);
        const StrokeQuad quad = quadAt(round);
        const double w = quad.wA0;
        const int32_t white = round % 2;
        const FillBoundaryRampAvx2Test::Fields before = t.Save();
        OverrideHasAvx2(0);
        FillBoundaryQuad(engine, quad, w, white, 0);
        const FillBoundaryRampAvx2Test::Fields oneByOne = t.Save();
        t.Restore(before);
        for (const int32_t avx512 : Avx512Choices()) {
            t.Restore(before);
            OverrideHasAvx2(1);
            OverrideHasAvx512(avx512);
            FillBoundaryQuad(engine, quad, w, white, 0);
            EXPECT_TRUE(t.Save() == oneByOne) << "round " << round << (avx512 ? ", AVX-512" : ", AVX2");
        }
        drawn += oneByOne == before ? 0 : 1;
    }
    return drawn;
}

// Short, nearly level quads as a wavy line is cut into: one to four pixels a
// row, so that most rows end in a group of four with columns masked off, also
// against the grid's right and left edges, and widths below, at and above I.
TEST_F(FillBoundaryRampAvx2Test, ShortRowsWriteWhatOneByOneWrites) {
    if (!HasAvx2()) GTEST_SKIP() << "no AVX2 here";
    std::mt19937 rng(2112);
    std::uniform_real_distribution<double> along(-3, kWidth + 3), down(0, kHeight), step(0.3, 4), slope(-0.4, 0.4);
    std::uniform_real_distribution<double> width(0.5, 9);
    const int drawn = CompareOneByOneWithFourAtATime(*this, rng, [&](int round) {
        const double x = round % 4 == 0 ? kWidth - 1 - step(rng) : round % 4 == 1 ? step(rng) - 2 : along(rng);
        const double y = down(rng), dx = step(rng), w = width(rng);
        return MakeQuad({x, y}, {x + dx, y + slope(rng) * dx}, w, w, w, w);
    });
    EXPECT_GT(drawn, 200);
}

TEST_F(FillBoundaryRampAvx2Test, FourAtATimeWritesWhatOneByOneWrites) {
    if (!HasAvx2()) GTEST_SKIP() << "no AVX2 here";
    std::mt19937 rng(21);
    std::uniform_real_distribution<double> along(-4, kWidth + 4), down(-4, kHeight + 4), width(0.1, 12);
    const int drawn = CompareOneByOneWithFourAtATime(*this, rng, [&](int) {
        const double w = width(rng) / 2;
        return MakeQuad({along(rng), down(rng)}, {along(rng), down(rng)}, w, w, w, w);
    });
    EXPECT_GT(drawn, 200);
}

// A table of quads drawn in order over the same random fields, clipped as a
// band or a tile of the replay clips them: thin, wide, steep and level quads,
// quads cut by the clip's sides, and a wavy line's consecutive quads, whose
// shared end edges some pixels lie on (written twice, in order). Compares the
// kernel `avx512` chooses with the one-by-one path.
void CompareTableWithOneByOne(FillBoundaryRampAvx2Test& t, int32_t avx512) {
    HalftoneEngine& engine = t.engine;
    constexpr int32_t kWidth = FillBoundaryRampAvx2Test::kWidth, kHeight = FillBoundaryRampAvx2Test::kHeight;
    std::vector<StrokeQuad> wavy;
    for (int i = 0; i < 30; ++i) {
        const auto at = [](double x) { return Vec2{x, 20 + 3 * std::sin(x / 5)}; };
        const double x = -1.3 + 1.6 * i, w = 2.6;
        wavy.push_back(MakeQuad(at(x), at(x + 1.6), w, w, w, w));
    }
    // Corners on whole pixels, so that pixels lie on the shared edges.
    const std::vector<StrokeQuad> straight = {MakeQuad({4, 12}, {10, 12}, 2, 2, 2, 2),
                                              MakeQuad({10, 12}, {16, 12}, 2, 2, 2, 2),
                                              MakeQuad({16, 12}, {22, 16}, 2, 2, 2, 2)};
    struct Case {
        const char* name;
        IntRect clip;
        std::vector<StrokeQuad> quads;
    };
    const Case cases[] = {
        {"thin steep", {0, 0, kWidth, kHeight}, {MakeQuad({10.3, 1.2}, {11.1, 38.7}, 0.6, 0.6, 0.6, 0.6)}},
        {"wide level", {0, 0, kWidth, kHeight}, {MakeQuad({2.5, 20.1}, {45.2, 21.3}, 9, 9, 9, 9)}},
        {"wide steep", {0, 0, kWidth, kHeight}, {MakeQuad({20.5, 0.5}, {23.2, 39.3}, 5, 5, 5, 5)}},
        {"level across a band's top and bottom", {0, 16, kWidth, 24}, {MakeQuad({3.7, 17.9}, {44.1, 22.4}, 3, 3, 3, 3)}},
        {"steep across a band", {0, 8, kWidth, 16}, {MakeQuad({30.2, 2.2}, {33.9, 30.1}, 1.5, 1.5, 1.5, 1.5)}},
        {"across a tile's left side", {16, 0, 32, kHeight}, {MakeQuad({9.6, 10.4}, {21.3, 14.8}, 2.2, 2.2, 2.2, 2.2)}},
        {"across a tile's right side", {16, 0, 32, kHeight}, {MakeQuad({27.1, 30.4}, {38.9, 26.2}, 2.2, 2.2, 2.2, 2.2)}},
        {"a wavy line", {0, 0, kWidth, kHeight}, wavy},
        {"a wavy line in a tile of a band", {8, 12, 24, 28}, wavy},
        {"shared edges on whole pixels", {0, 0, kWidth, kHeight}, straight},
        {"shared edges in a tile", {8, 0, 16, kHeight}, straight},
        {"rows of three to five pixels", {0, 0, kWidth, kHeight}, {MakeQuad({14.6, 2.3}, {22.1, 37.2}, 1.3, 1.3, 1.3, 1.3)}},
        {"in the fields' last rows and columns", {0, 0, kWidth, kHeight},
         {MakeQuad({kWidth - 9.4, kHeight - 5.3}, {kWidth + 3.1, kHeight + 0.7}, 2.4, 2.4, 2.4, 2.4)}},
        {"in the fields' first rows and columns", {0, 0, kWidth, kHeight},
         {MakeQuad({-2.7, 3.4}, {6.3, -1.2}, 2.4, 2.4, 2.4, 2.4)}},
    };
    std::mt19937 rng(1907);
    std::uniform_real_distribution<float> level(-300, 560);
    std::uniform_int_distribution<int> pick(0, 3);
    for (const Case& c : cases) {
        for (int64_t k = 0; k < engine.m_pixelCount; ++k) {
            const int kind = pick(rng);
            engine.m_value[k] = kind == 0 ? kNoLine : level(rng);
            engine.m_tag[k] = kind == 1 ? 0 : static_cast<uint16_t>(kind == 2 ? 0x305 : 0x104);
            engine.m_flow[k] = static_cast<int16_t>(rng());
        }
        t.SetInterval(7.5);
        engine.m_clipRect = c.clip;
        const FillBoundaryRampAvx2Test::Fields before = t.Save();
        const auto draw = [&](int32_t avx2) {
            t.Restore(before);
            OverrideHasAvx2(avx2);
            OverrideHasAvx512(avx2 ? avx512 : 0);
            for (const StrokeQuad& quad : c.quads) FillBoundaryQuad(engine, quad, quad.wA0, 0, 0);
            return t.Save();
        };
        const FillBoundaryRampAvx2Test::Fields oneByOne = draw(0);
        EXPECT_FALSE(oneByOne == before) << c.name;
        EXPECT_TRUE(draw(1) == oneByOne) << c.name;
    }
}

TEST_F(FillBoundaryRampAvx2Test, QuadsInBandsAndTilesWriteWhatOneByOneWrites) {
    if (!HasAvx2()) GTEST_SKIP() << "no AVX2 here";
    CompareTableWithOneByOne(*this, 0);
}

TEST_F(FillBoundaryRampAvx2Test, QuadsInBandsAndTilesWriteWhatOneByOneWritesIn512BitVectors) {
    if (!HasAvx512()) GTEST_SKIP() << "no AVX-512 (F, VL, DQ and BW) here";
    CompareTableWithOneByOne(*this, 1);
}

}  // namespace
}  // namespace engine_test
