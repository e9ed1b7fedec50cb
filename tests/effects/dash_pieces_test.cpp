// One dash piece as the writer makes it: its anchors inset from the cell's
// ends, its handles a fraction inside them, its piece factor, and the shorter,
// thicker piece of a very thin stroke.
#include <gtest/gtest.h>

#include <cmath>

#include "dash_fixture.h"

namespace dash_test {
namespace {

struct FactorCase {
    double inset;
    double factor;
};

TEST(DashPieceFactor, QuarterStepsAboveTheInset) {
    const FactorCase cases[] = {{0, 1.0}, {0.15, 1.25}, {0.25, 1.25}, {0.2500001, 1.5}, {0.4, 1.5}, {0.5, 1.5}};
    for (const FactorCase& c : cases) EXPECT_EQ(PieceFactorOfInset(c.inset), c.factor) << c.inset;
}

using DashPiece = DashTest;

TEST_F(DashPiece, AnchorsAreInsetAndHandlesLieInsideThem) {
    const HostArt path = Make(host::ArtType::path, Lines());
    HostPathStyle style{};
    style.strokePaint = 1;
    style.strokeWidth = 0.5;
    ASSERT_EQ(MakeDashPiece(Vec2{0, 0}, Vec2{10, 0}, 0.2, style, path), 0);
    const host::PathData& p = *Model(path).Path();
    ASSERT_EQ(p.anchors.size(), 2u);
    EXPECT_NEAR(p.anchors[0].point.x, 2, 1e-12);
    EXPECT_NEAR(p.anchors[1].point.x, 8, 1e-12);
    EXPECT_NEAR(p.anchors[0].out.x, 2 + 0.2 * 6, 1e-12);
    EXPECT_NEAR(p.anchors[1].in.x, 8 - 0.2 * 6, 1e-12);
    EXPECT_EQ(p.anchors[0].corner, 1);
    EXPECT_EQ(p.style.miterLimit, 1.25);
    EXPECT_EQ(p.style.strokeWidth, 0.5);
    EXPECT_EQ(Name(path), "[-]");
}

TEST_F(DashPiece, AVeryThinStrokeGivesAShorterThickerPieceOfTheSameInk) {
    const HostArt path = Make(host::ArtType::path, Lines());
    HostPathStyle style{};
    style.strokePaint = 1;
    style.strokeWidth = 0.001;
    ASSERT_EQ(MakeDashPiece(Vec2{0, 0}, Vec2{10, 0}, 0.2, style, path), 0);
    const host::PathData& p = *Model(path).Path();
    const double ink = 0.6 * 10, e = std::sqrt(0.001 * ink * 33.3333);
    EXPECT_NEAR(p.anchors[1].point.x - p.anchors[0].point.x, e, 1e-9);
    EXPECT_NEAR(p.style.strokeWidth, 0.03 * e, 1e-12);
    EXPECT_NEAR(p.style.strokeWidth * e, 0.001 * ink, 1e-4);  // the same ink area
    EXPECT_EQ(p.style.miterLimit, 1.5);                       // from the new inset, 0.48
}

TEST_F(DashPiece, APathThatCannotTakeTwoAnchorsIsDisposed) {
    const HostArt group = Make(host::ArtType::group, Lines());
    HostPathStyle style{};
    EXPECT_NE(MakeDashPiece(Vec2{0, 0}, Vec2{10, 0}, 0.2, style, group), 0);
    EXPECT_EQ(Doc().FindArt(group), nullptr);
}

}  // namespace
}  // namespace dash_test
