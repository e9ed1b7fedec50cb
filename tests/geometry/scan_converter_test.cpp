// The scan converter: pixel sampling on edges, the four fill rules against a
// brute-force winding count, clipping, flattening of curves under any
// orientation of the matrix, bad input, and host art read through the suites.
#include "geometry/scan_converter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "path_geometry_fixture.h"
#include "sdk/result_codes.h"

namespace geometry_tests {
namespace {

// The grid's background; a pixel holding neither this nor kInk shows as '?', so a stray write of
// any other value is visible.
constexpr uint8_t kBlank = 7;
// The value every fill writes.
constexpr uint8_t kInk = 200;
constexpr int32_t kOtherRule = 5;  // any code beyond 2: exactly -1

using Ring = std::vector<Vec2>;

Vec2Array ToArray(const std::vector<Vec2>& points) {
    Vec2Array a;
    for (const Vec2& p : points) a.Append(p);
    return a;
}

// Rings one after the other, with the ends FillPolygons takes.
struct Rings {
    Vec2Array points;
    IntArray ends;
    explicit Rings(const std::vector<Ring>& rings) {
        for (const Ring& ring : rings) {
            for (const Vec2& p : ring) points.Append(p);
            ends.Append(points.count);
        }
    }
};

BezierArray ToArray(const std::vector<Bezier>& list) {
    BezierArray a;
    for (const Bezier& b : list) a.Append(b);
    return a;
}

// A byte grid whose stride is wider than the columns in use, filled with kBlank.
struct Grid {
    int32_t width;
    int32_t height;
    int32_t stride;
    std::vector<uint8_t> pixels;
    // The stride is five bytes wider than the width, so writes past the columns in use land in
    // bytes that Picture and the checks still read.
    Grid(int32_t w, int32_t h) : width(w), height(h), stride(w + 5), pixels(static_cast<size_t>(stride) * h, kBlank) {}
    uint8_t At(int32_t c, int32_t r) const { return pixels[static_cast<size_t>(r) * stride + c]; }
    IntRect Whole() const { return {0, 0, width, height}; }
    // Rows of '#' (kInk), '.' (kBlank) and '?' (anything else), the unused end of
    // each row included so that a stray write shows.
    std::string Picture() const {
        std::string s;
        for (int32_t r = 0; r < height; ++r) {
            for (int32_t c = 0; c < stride; ++c) s += At(c, r) == kInk ? '#' : At(c, r) == kBlank ? '.' : '?';
            s += '\n';
        }
        return s;
    }
    bool Untouched() const {
        for (uint8_t p : pixels) {
            if (p != kBlank) return false;
        }
        return true;
    }
    int32_t Inked() const {
        int32_t n = 0;
        for (uint8_t p : pixels) n += p == kInk;
        return n;
    }
};

// A picture of the given rows, each padded with '.' to the grid's stride.
std::string Expected(const Grid& g, const std::vector<std::string>& rows) {
    std::string s;
    // A row given as "" comes out all '.'.
    for (const std::string& row : rows) s += row + std::string(static_cast<size_t>(g.stride) - row.size(), '.') + "\n";
    return s;
}

// The winding sum at (x, y) of the rings (each closed back to its start), with
// an edge from (x0, y0) to (x1, y1) counted +1 when y0 < y <= y1, -1 when
// y1 < y <= y0, and only where it passes left of x.
int32_t WindingAt(const std::vector<Ring>& rings, double x, double y) {
    // Samples are taken at integer (c, r). For the square (2,2), (5,2), (5,5), (2,5) at (4, 3),
    // the right edge runs down at x 5 and is not left of 4, while the left edge runs up at x 2 and
    // counts -1, for a sum of -1; horizontal edges never count.
    int32_t sum = 0;
    for (const Ring& ring : rings) {
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            const Vec2& p = ring[i];
            const Vec2& q = ring[(i + 1) % n];
            // With the half-open test, a vertex lying on row y is counted once, not twice, when
            // the ring passes on through the row.
            const bool down = p.y < y && y <= q.y;
            const bool up = q.y < y && y <= p.y;
            if (!down && !up) continue;
            const double xc = p.x + (y - p.y) / (q.y - p.y) * (q.x - p.x);
            // Only crossings strictly left of x count.
            if (xc < x) sum += down ? 1 : -1;
        }
    }
    return sum;
}

// Rule 0 fills where the sum is 0, rule 1 where it is not, rule 2 where it is odd, and any other
// code, -1 included, only where the sum is exactly -1.
bool Inside(int32_t rule, int32_t sum) {
    if (rule == 0) return sum == 0;
    if (rule == 1) return sum != 0;
    if (rule == 2) return sum % 2 != 0;
    return sum == -1;
}

// Expects every pixel of the clip to follow the brute-force count and every
// other pixel of the grid to be untouched.
void ExpectMatchesBruteForce(const Grid& g, const std::vector<Ring>& rings, const IntRect& clip, int32_t rule,
                             const std::string& what) {
    // Checks the whole stride, so a write past the grid's width or outside the clip fails; only
    // the first three wrong pixels are reported.
    int32_t wrong = 0;
    for (int32_t r = 0; r < g.height; ++r) {
        for (int32_t c = 0; c < g.stride; ++c) {
            const bool inClip = c >= clip.left && c < clip.right && r >= clip.top && r < clip.bottom;
            const bool filled = inClip && Inside(rule, WindingAt(rings, c, r));
            if (g.At(c, r) != (filled ? kInk : kBlank) && ++wrong <= 3) {
                ADD_FAILURE() << what << ": pixel (" << c << ", " << r << ") is " << int{g.At(c, r)};
            }
        }
    }
    EXPECT_EQ(wrong, 0) << what;
}

// Takes t from 0 up to, but not including, 1 on each curve; the next curve's start, or the ring's
// closing edge back to the first point, stands in for the missing end.
std::vector<Vec2> Sampled(const std::vector<Bezier>& list, int perCurve) {
    std::vector<Vec2> points;
    for (const Bezier& b : list) {
        for (int k = 0; k < perCurve; ++k) {
            Vec2 p;
            Bezier::PointAt(b, static_cast<double>(k) / perCurve, p);
            points.push_back(p);
        }
    }
    return points;
}

// Treats the points as a closed ring; a zero-length edge measures to its start.
double DistanceToPolyline(const std::vector<Vec2>& ring, const Vec2& q) {
    double best = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < ring.size(); ++i) {
        const Vec2& a = ring[i];
        const Vec2& b = ring[(i + 1) % ring.size()];
        const Vec2 ab{b.x - a.x, b.y - a.y};
        const double len2 = Vec2::Dot(ab, ab);
        double t = len2 > 0 ? Vec2::Dot({q.x - a.x, q.y - a.y}, ab) / len2 : 0;
        t = std::fmin(1, std::fmax(0, t));
        best = std::fmin(best, Vec2::Distance(q, {a.x + t * ab.x, a.y + t * ab.y}));
    }
    return best;
}

// The pixels of a grid that lie within one pixel of a polyline.
std::vector<bool> NearPolyline(const Grid& g, const std::vector<Vec2>& ring) {
    std::vector<bool> near(static_cast<size_t>(g.width) * g.height);
    for (int32_t r = 0; r < g.height; ++r) {
        for (int32_t c = 0; c < g.width; ++c) {
            near[static_cast<size_t>(r) * g.width + c] = DistanceToPolyline(ring, {double(c), double(r)}) <= 1.0;
        }
    }
    return near;
}

// Expects the fill of a Bezier ring (in pixel space) to agree with a dense
// sampling of it at every pixel farther than one pixel from the curve.
void ExpectCloseToCurve(const Grid& g, const std::vector<Bezier>& list, int32_t rule, const std::string& what) {
    // A dense polyline of 400 points per cubic stands for the curve.
    const std::vector<Vec2> dense = Sampled(list, 400);
    const std::vector<bool> near = NearPolyline(g, dense);
    int32_t wrong = 0;
    int32_t checked = 0;
    for (int32_t r = 0; r < g.height; ++r) {
        for (int32_t c = 0; c < g.width; ++c) {
            // Pixels within one pixel of the curve are skipped, so only flattening error beyond
            // that distance fails.
            if (near[static_cast<size_t>(r) * g.width + c]) continue;
            ++checked;
            const bool filled = Inside(rule, WindingAt({dense}, c, r));
            if (g.At(c, r) != (filled ? kInk : kBlank) && ++wrong <= 3) {
                ADD_FAILURE() << what << ": pixel (" << c << ", " << r << ") is " << int{g.At(c, r)};
            }
        }
    }
    EXPECT_EQ(wrong, 0) << what;
    // More than half the grid must be checked, so a curve lying near every pixel cannot pass
    // unchecked.
    EXPECT_GT(checked, g.width * g.height / 2) << what;
}

// Control points at the thirds make the cubic a straight segment, traced at even speed.
Bezier Line(Vec2 a, Vec2 b) {
    return {a, {(2 * a.x + b.x) / 3, (2 * a.y + b.y) / 3}, {(a.x + 2 * b.x) / 3, (a.y + 2 * b.y) / 3}, b};
}

// A circle of four cubics, from its point of greatest x through that of greatest y.
std::vector<Bezier> Circle(Vec2 c, double r) {
    // The usual handle length for approximating a quarter circle with one cubic; the four quarters
    // run counterclockwise with y up.
    const double k = 0.5522847498 * r;
    return {
        {{c.x + r, c.y}, {c.x + r, c.y + k}, {c.x + k, c.y + r}, {c.x, c.y + r}},
        {{c.x, c.y + r}, {c.x - k, c.y + r}, {c.x - r, c.y + k}, {c.x - r, c.y}},
        {{c.x - r, c.y}, {c.x - r, c.y - k}, {c.x - k, c.y - r}, {c.x, c.y - r}},
        {{c.x, c.y - r}, {c.x + k, c.y - r}, {c.x + r, c.y - k}, {c.x + r, c.y}},
    };
}

// ---------------------------------------------------------------------------
// Sampling, rules and clipping on small pictures.

TEST(ScanConverterPictures, SmallCasesFillAsDrawn) {
    // The square's corners sit on whole pixels, so its edges pass exactly through sample points.
    const Ring square{{2, 2}, {5, 2}, {5, 5}, {2, 5}, {2, 2}};
    const Ring squareReversed{{2, 2}, {2, 5}, {5, 5}, {5, 2}, {2, 2}};
    // outer covers samples 1 to 8; each inner square covers 3 to 5, drawn either the same way as
    // outer or the other way.
    const Ring outer{{0.5, 0.5}, {8.5, 0.5}, {8.5, 8.5}, {0.5, 8.5}, {0.5, 0.5}};
    const Ring innerSame{{2.5, 2.5}, {5.5, 2.5}, {5.5, 5.5}, {2.5, 5.5}, {2.5, 2.5}};
    const Ring innerOpposite{{2.5, 2.5}, {2.5, 5.5}, {5.5, 5.5}, {5.5, 2.5}, {2.5, 2.5}};
    // Reaches far past both sides of the clip it is used with.
    const Ring wide{{-20.5, 1.5}, {40.5, 1.5}, {40.5, 3.5}, {-20.5, 3.5}, {-20.5, 1.5}};
    // Goes out and back along one row and encloses no area.
    const Ring flat{{1.5, 4}, {7.5, 4}, {1.5, 4}};
    const std::vector<std::string> empty(10, "");
    const std::vector<std::string> solid(10, "##########");
    // The square fills rows 3 to 5 but not row 2: its top edge on row 2 is left out and its bottom
    // edge on row 5 is kept. Columns 2 and 5 lie on its vertical edges and are inked here, and the
    // outside-rule picture below inks them too, while the reversed square under sum -1 inks
    // neither. The pictures thus expect a sample on a vertical edge to be filled when the region
    // on either side of it is inside under the rule.
    const std::vector<std::string> squareRows{"", "", "", "..####", "..####", "..####"};
    // The outer ring covers rows and columns 1 to 8; the inner one leaves samples 3 to 5 blank
    // where it makes a hole.
    const std::vector<std::string> holeRows{"",          ".########", ".########", ".##...###", ".##...###",
                                            ".##...###", ".########", ".########", ".########"};
    const std::vector<std::string> noHoleRows{"",          ".########", ".########", ".########", ".########",
                                              ".########", ".########", ".########", ".########"};
    struct Case {
        const char* what;
        std::vector<Ring> rings;
        IntRect clip;
        int32_t rule;
        std::vector<std::string> rows;
    } cases[] = {
        {"square, top row and bottom row", {square}, {0, 0, 10, 10}, 1, squareRows},
        {"square drawn the other way", {squareReversed}, {0, 0, 10, 10}, 1, squareRows},
        {"square, even-odd", {square}, {0, 0, 10, 10}, 2, squareRows},
        // Down the rows on the right: the left edge, met first, runs up and counts -1.
        {"square, sum -1 inside", {square}, {0, 0, 10, 10}, kOtherRule, squareRows},
        {"reversed square, sum +1 inside", {squareReversed}, {0, 0, 10, 10}, kOtherRule, empty},
        {"opposite hole, non-zero", {outer, innerOpposite}, {0, 0, 10, 10}, 1, holeRows},
        {"opposite hole, even-odd", {outer, innerOpposite}, {0, 0, 10, 10}, 2, holeRows},
        {"same-way hole, non-zero", {outer, innerSame}, {0, 0, 10, 10}, 1, noHoleRows},
        {"same-way hole, even-odd", {outer, innerSame}, {0, 0, 10, 10}, 2, holeRows},
        {"nothing, outside rule", {}, {0, 0, 10, 10}, 0, solid},
        {"nothing, non-zero", {}, {0, 0, 10, 10}, 1, empty},
        {"square, outside rule",
         {square},
         {0, 0, 10, 10},
         0,
         {"##########", "##########", "##########", "###..#####", "###..#####", "###..#####", "##########",
          "##########", "##########", "##########"}},
        {"beyond both sides of the clip", {wide}, {3, 1, 8, 9}, 1, {"", "", "...#####", "...#####"}},
        {"clip rows cut the square", {square}, {0, 4, 10, 5}, 1, {"", "", "", "", "..####"}},
        {"clip columns cut the square", {square}, {3, 0, 5, 10}, 1, {"", "", "", "...##", "...##", "...##"}},
        {"flat ring, non-zero", {flat}, {0, 0, 10, 10}, 1, empty},
        {"flat ring, even-odd", {flat}, {0, 0, 10, 10}, 2, empty},
        {"flat ring, outside rule", {flat}, {0, 0, 10, 10}, 0, solid},
        {"one point", {{{3.5, 3.5}}}, {0, 0, 10, 10}, 1, empty},
        {"empty clip", {square}, {5, 5, 5, 9}, 0, empty},
    };
    // One converter serves every case in turn.
    ScanConverter converter;
    for (const Case& c : cases) {
        Grid g(10, 10);
        Rings rings(c.rings);
        // The pictures check the clip and the padding columns as well as the fill.
        ASSERT_EQ(converter.FillPolygons(rings.points, &rings.ends, g.pixels.data(), g.stride, c.clip, c.rule, kInk),
                  kHostOK)
            << c.what;
        std::vector<std::string> rows = c.rows;
        // Rows not given are blank.
        rows.resize(10);
        EXPECT_EQ(g.Picture(), Expected(g, rows)) << c.what;
    }
}

TEST(ScanConverterPictures, RingsLeftOpenAreClosedByAStraightEdge) {
    // Neither ring repeats its first point, while closed adds it; both must fill alike under rules
    // 0 to 2.
    const std::vector<Ring> open{{{1.5, 1.5}, {8.5, 1.5}, {8.5, 6.5}, {1.5, 6.5}},
                                 {{3.5, 3.5}, {5.5, 7.5}, {7.5, 3.5}}};
    std::vector<Ring> closed = open;
    for (Ring& ring : closed) ring.push_back(ring.front());
    ScanConverter converter;
    for (int32_t rule : {0, 1, 2}) {
        Grid a(10, 10);
        Grid b(10, 10);
        Rings ra(open);
        Rings rb(closed);
        ASSERT_EQ(converter.FillPolygons(ra.points, &ra.ends, a.pixels.data(), a.stride, a.Whole(), rule, kInk),
                  kHostOK);
        ASSERT_EQ(converter.FillPolygons(rb.points, &rb.ends, b.pixels.data(), b.stride, b.Whole(), rule, kInk),
                  kHostOK);
        EXPECT_EQ(a.Picture(), b.Picture()) << "rule " << rule;
        // WindingAt closes each ring by itself, so the open rings serve as its input.
        ExpectMatchesBruteForce(a, open, a.Whole(), rule, "open rings, rule " + std::to_string(rule));
    }
}

// ---------------------------------------------------------------------------
// Random polygons against the brute-force count.

std::vector<Ring> RandomRings(std::mt19937& rng, const Grid& g) {
    std::uniform_int_distribution<int> ringCount(1, 3);
    std::uniform_int_distribution<int> pointCount(1, 9);
    // Corners may lie up to 8 pixels beyond each side, and a ring may have a single point.
    std::uniform_real_distribution<double> x(-8, g.width + 8);
    std::uniform_real_distribution<double> y(-8, g.height + 8);
    std::vector<Ring> rings(static_cast<size_t>(ringCount(rng)));
    for (Ring& ring : rings) {
        const int n = pointCount(rng);
        for (int i = 0; i < n; ++i) ring.push_back({x(rng), y(rng)});
        // About half the rings repeat their first point at the end; the rest are left open.
        if (rng() % 2) ring.push_back(ring.front());
    }
    return rings;
}

IntRect RandomClip(std::mt19937& rng, const Grid& g) {
    // Left and top come from the first third; right and bottom may equal them, which gives an
    // empty clip.
    std::uniform_int_distribution<int> left(0, g.width / 3);
    std::uniform_int_distribution<int> top(0, g.height / 3);
    IntRect clip{left(rng), top(rng), 0, 0};
    clip.right = std::uniform_int_distribution<int>(clip.left, g.width)(rng);
    clip.bottom = std::uniform_int_distribution<int>(clip.top, g.height)(rng);
    return clip;
}

TEST(ScanConverterRandom, PolygonsAgreeWithBruteForceUnderEveryRule) {
    std::mt19937 rng(0x5CA9);
    ScanConverter converter;  // one converter for every fill: nothing carries over
    const Grid shape(40, 30);
    for (int trial = 0; trial < 300; ++trial) {
        const std::vector<Ring> rings = RandomRings(rng, shape);
        // Every fourth trial uses the whole grid.
        const IntRect clip = trial % 4 == 0 ? shape.Whole() : RandomClip(rng, shape);
        Rings input(rings);
        // One ring goes without its end.
        const IntArray* ends = rings.size() == 1 ? nullptr : &input.ends;
        // In Inside, -1 is handled like kOtherRule.
        for (int32_t rule : {0, 1, 2, kOtherRule, -1}) {
            // A fresh grid for each rule, so pixels left by one fill cannot mask another.
            Grid g(40, 30);
            ASSERT_EQ(converter.FillPolygons(input.points, ends, g.pixels.data(), g.stride, clip, rule, kInk), kHostOK);
            ExpectMatchesBruteForce(g, rings, clip, rule,
                                    "trial " + std::to_string(trial) + " rule " + std::to_string(rule));
        }
    }
}

TEST(ScanConverterRandom, BandIsTheRingOfOneSideForwardAndTheOtherBack) {
    std::mt19937 rng(91);
    std::uniform_real_distribution<double> u(-3, 33);
    ScanConverter converter;
    for (int trial = 0; trial < 50; ++trial) {
        std::vector<Vec2> a, b;
        // Side a has 0 to 6 points; side b always has 5.
        const int n = trial % 7;  // an empty side too
        for (int i = 0; i < n; ++i) a.push_back({u(rng), u(rng)});
        for (int i = 0; i < 5; ++i) b.push_back({u(rng), u(rng)});
        // The expected ring is a's points forward, followed by b's points backward.
        Ring ring = a;
        ring.insert(ring.end(), b.rbegin(), b.rend());
        for (int32_t rule : {1, 2}) {
            Grid g(30, 30);
            ASSERT_EQ(converter.FillBand(ToArray(a), ToArray(b), g.pixels.data(), g.stride, g.Whole(), rule, kInk),
                      kHostOK);
            ExpectMatchesBruteForce(g, {ring}, g.Whole(), rule, "band " + std::to_string(trial));
        }
    }
}

// ---------------------------------------------------------------------------
// Curves.

TEST(ScanConverterCurves, CirclesFollowTheCurveThroughScalingMatrices) {
    ScanConverter converter;
    struct Case {
        const char* what;
        Matrix matrix;  // points to pixels
    } cases[] = {
        {"pixels", {1, 0, 0, 1, 0, 0}},
        {"four pixels a point, y up", {4, 0, 0, -4, 2, 50}},
        {"a quarter pixel a point", {0.25, 0, 0, 0.25, 1, 3}},
        {"turned 30 degrees and doubled",
         {2 * std::cos(0.5236), 2 * std::sin(0.5236), -2 * std::sin(0.5236), 2 * std::cos(0.5236), 30, 2}},
    };
    for (const Case& c : cases) {
        // The circle is laid out in pixels; the inverse matrix turns it into input that the fill's
        // matrix brings back to the same pixels, so one expected picture serves every matrix.
        Matrix inverse = c.matrix;
        ASSERT_TRUE(Matrix::Invert(inverse));
        // The circle in pixels, and the same circle as input to the matrix.
        const std::vector<Bezier> pixels = Circle({30.3, 25.6}, 19.2);
        std::vector<Bezier> input = pixels;
        for (Bezier& b : input) Bezier::Transform(b, inverse);
        // Rules 0 and 1 check the outside of the circle as well as its inside.
        for (int32_t rule : {0, 1}) {
            Grid g(60, 50);
            ASSERT_EQ(converter.FillBeziers(ToArray(input), c.matrix, g.pixels.data(), g.stride, g.Whole(), rule, kInk),
                      kHostOK);
            ExpectCloseToCurve(g, pixels, rule, c.what);
        }
    }
}

TEST(ScanConverterCurves, FoldedCurveIsFlattenedHoweverShortItsChord) {
    // Both ends at one point: the chord is empty, the loop is not.
    const std::vector<Bezier> loop{{{20, 36}, {56, 0}, {-16, 0}, {20, 36}}};
    ScanConverter converter;
    Grid g(44, 40);
    ASSERT_EQ(converter.FillBeziers(ToArray(loop), {1, 0, 0, 1, 0, 0}, g.pixels.data(), g.stride, g.Whole(), 1, kInk),
              kHostOK);
    ExpectCloseToCurve(g, loop, 1, "loop");
    // More than 200 inked pixels show that the loop was filled rather than dropped along with its
    // empty chord.
    EXPECT_GT(g.Inked(), 200);
}

// A shallow arc closed by its chord; its control legs bend too little to be
// halved for their bend, so only its length makes it flat.
std::vector<Bezier> ShallowLens() {
    // At the arc's middle, y is (24 + 3 × 20.5 + 3 × 20.5 + 24) / 8 = 21.375, only 2.625 from the
    // chord over a length of 120.
    const Vec2 a{4, 24};
    const Vec2 b{124, 24};
    return {{a, {44, 20.5}, {84, 20.5}, b}, Line(b, a)};
}

TEST(ScanConverterCurves, FlatteningDoesNotDependOnTheMatrixTurningOrFlipping) {
    struct Case {
        const char* what;
        Matrix linear;  // turns, flips and doublings that are exact in binary
    } cases[] = {
        {"upright", {1, 0, 0, 1, 0, 0}},
        {"quarter turn", {0, 1, -1, 0, 0, 0}},
        {"half turn", {-1, 0, 0, -1, 0, 0}},
        {"three quarter turn", {0, -1, 1, 0, 0, 0}},
        {"mirrored left to right", {-1, 0, 0, 1, 0, 0}},
        {"mirrored top to bottom", {1, 0, 0, -1, 0, 0}},
        {"quarter turn, doubled", {0, 2, -2, 0, 0, 0}},
        {"mirrored on the diagonal, halved", {0, 0.5, 0.5, 0, 0, 0}},
    };
    ScanConverter converter;
    const std::vector<Bezier> lens = ShallowLens();
    for (const Case& c : cases) {
        // Moves the transformed lens into the grid.
        Rect bounds;
        // Only the cubics' start points, the lens's two ends, enter the bounds; the arc's bulge of
        // 2.625, or 5.25 when doubled, stays within the margin of 6.
        Rect::SetEmpty(bounds);
        std::vector<Bezier> moved = lens;
        for (Bezier& b : moved) {
            Bezier::Transform(b, c.linear);
            Rect::AddPoint(bounds, b.p0, bounds);
        }
        // Moves the smallest x and y of those points to 6.
        const Matrix shift{1, 0, 0, 1, 6 - bounds.left, 6 - bounds.bottom};
        // full takes linear's four numbers with shift's translation, the same map as applying
        // linear and then shift, which moved has already gone through.
        Matrix full = c.linear;
        full.tx = shift.tx;
        full.ty = shift.ty;

        Grid viaMatrix(140, 140);
        Grid prepared(140, 140);
        ASSERT_EQ(converter.FillBeziers(ToArray(lens), full, viaMatrix.pixels.data(), viaMatrix.stride,
                                        viaMatrix.Whole(), 1, kInk),
                  kHostOK);
        ASSERT_EQ(converter.FillBeziers(ToArray(moved), shift, prepared.pixels.data(), prepared.stride,
                                        prepared.Whole(), 1, kInk),
                  kHostOK);
        // The two pictures must match pixel for pixel, so the flattening must not depend on
        // whether the matrix turns or mirrors the curves.
        EXPECT_EQ(viaMatrix.Picture(), prepared.Picture()) << c.what;
        EXPECT_GT(viaMatrix.Inked(), 40) << c.what;
    }
}

TEST(ScanConverterCurves, TheLensFollowsItsArcAndStraightCubicsAreExact) {
    const std::vector<Bezier> lens = ShallowLens();
    ScanConverter converter;
    Grid g(130, 30);
    ASSERT_EQ(converter.FillBeziers(ToArray(lens), {1, 0, 0, 1, 0, 0}, g.pixels.data(), g.stride, g.Whole(), 1, kInk),
              kHostOK);
    ExpectCloseToCurve(g, lens, 1, "lens");
    // In the middle the arc is at y = 21.375 and the chord at 24.
    EXPECT_EQ(g.At(64, 21), kBlank);
    EXPECT_EQ(g.At(64, 22), kInk);
    EXPECT_EQ(g.At(64, 24), kInk);
    EXPECT_EQ(g.At(64, 25), kBlank);
    // Straight cubics must give the same picture as the polygon square in the small cases.
    const std::vector<Bezier> square{Line({2, 2}, {5, 2}), Line({5, 2}, {5, 5}), Line({5, 5}, {2, 5}),
                                     Line({2, 5}, {2, 2})};
    Grid s(10, 10);
    ASSERT_EQ(converter.FillBeziers(ToArray(square), {1, 0, 0, 1, 0, 0}, s.pixels.data(), s.stride, s.Whole(), 1, kInk),
              kHostOK);
    std::vector<std::string> rows{"", "", "", "..####", "..####", "..####"};
    rows.resize(10);
    EXPECT_EQ(s.Picture(), Expected(s, rows));
}

TEST(ScanConverterCurves, AHugeCircleIsFlattenedOnlyWhereTheClipSeesIt) {
    // Radius 1e9 pixels; its left edge passes x = 20.5 through the middle row.
    ScanConverter converter;
    Grid g(40, 21);
    // Over the 10 rows on each side of its center, the edge moves by about 10² / (2 × 1e9) = 5e-8
    // pixels, so every row is inked from column 21 on.
    const std::vector<Bezier> circle = Circle({1e9 + 20.5, 10}, 1e9);
    ASSERT_EQ(converter.FillBeziers(ToArray(circle), {1, 0, 0, 1, 0, 0}, g.pixels.data(), g.stride, g.Whole(), 1, kInk),
              kHostOK);
    EXPECT_EQ(g.Picture(), Expected(g, std::vector<std::string>(21, std::string(21, '.') + std::string(19, '#'))));
}

// ---------------------------------------------------------------------------
// Bad input.

TEST(ScanConverterBadInput, NothingIsWrittenAndTheCodeSaysWhy) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Matrix identity{1, 0, 0, 1, 0, 0};
    const std::vector<Bezier> circle = Circle({10, 10}, 5);
    std::vector<Bezier> nanCurve = circle;
    nanCurve[2].p1.y = nan;
    std::vector<Bezier> farCurve = circle;
    // The end of one curve and the start of the next move together, so the ring stays joined;
    // under the 1e10 scale that x overflows doubles.
    farCurve[1].p3.x = 1e300;
    farCurve[2].p0.x = 1e300;
    const Ring square{{2, 2}, {5, 2}, {5, 5}, {2, 5}, {2, 2}};
    Ring nanRing = square;
    nanRing[2].x = nan;
    Ring infRing = square;
    infRing[1].y = -inf;

    ScanConverter converter;
    // Rule 0 would ink every pixel outside the shape, so an untouched grid under it shows that
    // nothing was written at all.
    for (int32_t rule : {0, 1}) {
        struct Case {
            const char* what;
            std::function<HostErr(Grid&)> fill;
        } cases[] = {
            {"not-a-number point",
             [&](Grid& g) {
                 return converter.FillPolygons(ToArray(nanRing), nullptr, g.pixels.data(), g.stride, g.Whole(), rule,
                                               kInk);
             }},
            {"infinite point",
             [&](Grid& g) {
                 Rings r({square, infRing});
                 return converter.FillPolygons(r.points, &r.ends, g.pixels.data(), g.stride, g.Whole(), rule, kInk);
             }},
            {"ring ends going back",
             [&](Grid& g) {
                 Vec2Array points = ToArray(square);
                 IntArray ends;
                 // Ends must not go back, as 4 then 2 does.
                 ends.Append(4);
                 ends.Append(2);
                 return converter.FillPolygons(points, &ends, g.pixels.data(), g.stride, g.Whole(), rule, kInk);
             }},
            {"ring end past the points",
             [&](Grid& g) {
                 Vec2Array points = ToArray(square);
                 IntArray ends;
                 // An end of 6 lies past the five points.
                 ends.Append(6);
                 return converter.FillPolygons(points, &ends, g.pixels.data(), g.stride, g.Whole(), rule, kInk);
             }},
            {"infinite band point",
             [&](Grid& g) {
                 return converter.FillBand(ToArray(square), ToArray(infRing), g.pixels.data(), g.stride, g.Whole(),
                                           rule, kInk);
             }},
            {"no grid",
             [&](Grid&) {
                 // A null pixel pointer, with a clip of 20 by 20.
                 return converter.FillPolygons(ToArray(square), nullptr, nullptr, 25, {0, 0, 20, 20}, rule, kInk);
             }},
            {"not-a-number control point",
             [&](Grid& g) {
                 return converter.FillBeziers(ToArray(nanCurve), identity, g.pixels.data(), g.stride, g.Whole(), rule,
                                              kInk);
             }},
            {"matrix not a number",
             [&](Grid& g) {
                 return converter.FillBeziers(ToArray(circle), {1, 0, 0, nan, 0, 0}, g.pixels.data(), g.stride,
                                              g.Whole(), rule, kInk);
             }},
            {"infinite matrix",
             [&](Grid& g) {
                 return converter.FillBeziers(ToArray(circle), {1, 0, 0, 1, inf, 0}, g.pixels.data(), g.stride,
                                              g.Whole(), rule, kInk);
             }},
            {"point beyond doubles after the matrix",
             [&](Grid& g) {
                 return converter.FillBeziers(ToArray(farCurve), {1e10, 0, 0, 1e10, 0, 0}, g.pixels.data(), g.stride,
                                              g.Whole(), rule, kInk);
             }},
        };
        for (const Case& c : cases) {
            Grid g(20, 20);
            // Every case must give kHostErrBadParam and leave the grid untouched.
            EXPECT_EQ(c.fill(g), kHostErrBadParam) << c.what << ", rule " << rule;
            EXPECT_TRUE(g.Untouched()) << c.what << ", rule " << rule;
        }
    }
}

TEST(ScanConverterBadInput, ExtremeButFiniteGeometryEndsAndStaysInTheClip) {
    struct Case {
        const char* what;
        std::vector<Bezier> list;
        Matrix matrix;
    } cases[] = {
        {"circle of radius 1e300", Circle({0, 0}, 1e300), {1, 0, 0, 1, 0, 0}},
        {"curve from 1e300 to -1e300",
         {{{1e300, 5}, {-1e300, 1e300}, {1e300, -1e300}, {-1e300, 5}}, Line({-1e300, 5}, {1e300, 5})},
         {1, 0, 0, 1, 0, 0}},
        {"everything on one point", Circle({10, 10}, 8), {0, 0, 0, 0, 5, 5}},
        {"everything on one line", Circle({10, 10}, 8), {1, 0, 1, 0, 0, 5}},
    };
    // Finite but extreme input must finish with kHostOK and write nothing outside the clip,
    // padding columns included; two cases use singular matrices that squash the circle onto one
    // point or one line.
    ScanConverter converter;
    for (const Case& c : cases) {
        for (int32_t rule : {0, 1, 2}) {
            Grid g(20, 20);
            const IntRect clip{2, 3, 17, 15};
            EXPECT_EQ(converter.FillBeziers(ToArray(c.list), c.matrix, g.pixels.data(), g.stride, clip, rule, kInk),
                      kHostOK)
                << c.what;
            for (int32_t r = 0; r < g.height; ++r) {
                for (int32_t col = 0; col < g.stride; ++col) {
                    const bool inClip = col >= clip.left && col < clip.right && r >= clip.top && r < clip.bottom;
                    if (!inClip) {
                        ASSERT_EQ(g.At(col, r), kBlank) << c.what << " wrote (" << col << ", " << r << ")";
                    }
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Host art.

using ScanConverterArt = HostGeometryTest;

host::AnchorList Corners(const std::vector<Vec2>& points) {
    host::AnchorList anchors;
    // Each anchor is a corner, its handles on its point.
    for (const Vec2& p : points) anchors.push_back(Corner(p.x, p.y));
    return anchors;
}

// Document points to pixels: two pixels a point, y down from 40.
constexpr Matrix kDocumentToPixel{2, 0, 0, -2, 0, 40};

// Pixels of the square: columns 3..9 of rows 3..9.
const std::vector<Vec2> kSquare{{1.25, 18.75}, {4.75, 18.75}, {4.75, 15.25}, {1.25, 15.25}};
// Pixels (12.5, 2.5), (19.5, 2.5), (19.5, 11.2).
const std::vector<Vec2> kTriangle{{6.25, 18.75}, {9.75, 18.75}, {9.75, 14.4}};

TEST_F(ScanConverterArt, OpenAndClosedPathsFillTheSameRing) {
    // kSquare maps to pixels 2.5 to 9.5 both ways: 1.25 × 2 = 2.5, and 40 - 2 × 18.75 = 2.5.
    const HostArt closed = MakePath(LayerGroup(0), Corners(kSquare), true);
    const HostArt open = MakePath(LayerGroup(0), Corners(kSquare), false);
    // Columns 3 to 9 are inked in rows 3 to 9, in a grid of 24 rows.
    std::vector<std::string> rows(3, "");
    rows.resize(10, "...#######");
    rows.resize(24);
    ScanConverter converter;
    for (const HostArt path : {closed, open}) {
        Grid g(24, 24);
        ASSERT_EQ(
            converter.FillArtBytes(path, kHostArtPath, kDocumentToPixel, g.pixels.data(), g.stride, g.Whole(), 1, kInk),
            kHostOK);
        EXPECT_EQ(g.Picture(), Expected(g, rows)) << (path == open ? "open" : "closed");
    }
}

TEST_F(ScanConverterArt, TreesFillThePathsOfTheirGroupsOnly) {
    const HostArt group = MakeGroup(LayerGroup(1));
    MakePath(group, Corners(kSquare), true);
    MakePath(MakeGroup(group), Corners(kTriangle), false);
    const HostArt compoundInGroup = Make(host::ArtType::compoundPath, group);
    MakePath(compoundInGroup, Corners({{0.25, 4.75}, {9.75, 4.75}, {9.75, 0.25}}), true);
    MakePath(group, {Corner(1, 1)}, false);  // no segments
    std::vector<Ring> pixelRings;
    // The expected rings are the square and the nested group's triangle, mapped to pixels by the
    // same matrix.
    for (const auto* points : {&kSquare, &kTriangle}) {
        Ring ring;
        for (Vec2 p : *points) {
            Vec2::Transform(p, kDocumentToPixel);
            ring.push_back(p);
        }
        pixelRings.push_back(ring);
    }
    ScanConverter converter;
    for (int32_t rule : {0, 1, 2}) {
        Grid g(24, 24);
        ASSERT_EQ(converter.FillArtBytes(group, kHostArtGroup, kDocumentToPixel, g.pixels.data(), g.stride, g.Whole(),
                                         rule, kInk),
                  kHostOK);
        ExpectMatchesBruteForce(g, pixelRings, g.Whole(), rule, "group, rule " + std::to_string(rule));
    }
}

TEST_F(ScanConverterArt, CompoundPathFillsByItsStylesRule) {
    const HostArt compound = Make(host::ArtType::compoundPath, LayerGroup(0));
    // Two squares drawn the same way round: pixels 1..9 and, inside, 3..6.
    const HostArt first = MakePath(compound, Corners({{0.25, 9.75}, {4.75, 9.75}, {4.75, 5.25}, {0.25, 5.25}}), true);
    MakePath(compound, Corners({{1.25, 8.75}, {3.25, 8.75}, {3.25, 6.75}, {1.25, 6.75}}), true);
    const Matrix toPixels{2, 0, 0, -2, 0, 20};
    ScanConverter converter;
    for (int32_t evenOdd : {0, 1}) {
        // The flag is set on the compound's first path; ReadFillRule on the compound must report
        // the matching rule.
        Model(first).Path()->style.evenOdd = evenOdd;
        int32_t rule = -7;
        ASSERT_EQ(ReadFillRule(compound, rule), kHostOK);
        EXPECT_EQ(rule, evenOdd ? kFillEvenOdd : kFillNonZero);
        Grid g(10, 10);
        ASSERT_EQ(converter.FillArtBytes(compound, kHostArtCompoundPath, toPixels, g.pixels.data(), g.stride, g.Whole(),
                                         rule, kInk),
                  kHostOK);
        EXPECT_EQ(g.At(2, 2), kInk);
        // (5, 5) lies in both squares: it is a hole under even-odd and filled under non-zero,
        // since both squares wind the same way.
        EXPECT_EQ(g.At(5, 5), evenOdd ? kBlank : kInk) << "even-odd flag " << evenOdd;
        EXPECT_EQ(g.At(0, 0), kBlank);
    }
    int32_t rule = -7;
    // A group has no fill rule to read; the read fails and rule keeps -7.
    EXPECT_NE(ReadFillRule(MakeGroup(LayerGroup(0)), rule), kHostOK);
    EXPECT_EQ(rule, -7);
}

TEST_F(ScanConverterArt, ValueAndTagGoWhereTheBytesWould) {
    const HostArt path = MakePath(LayerGroup(0), Corners({{1.25, 18.75}, {4.75, 18.75}, {2.75, 15.25}}), true);
    ScanConverter converter;
    Grid bytes(24, 24);
    ASSERT_EQ(converter.FillArtBytes(path, kHostArtPath, kDocumentToPixel, bytes.pixels.data(), bytes.stride,
                                     bytes.Whole(), 1, kInk),
              kHostOK);
    // Both buffers use the byte grid's stride, so their indices line up with bytes.pixels.
    std::vector<float> values(bytes.pixels.size(), 0.5f);
    std::vector<uint16_t> tags(bytes.pixels.size(), 3);
    ASSERT_EQ(converter.FillArtValueTag(path, kHostArtPath, kDocumentToPixel, values.data(), tags.data(), bytes.stride,
                                        bytes.Whole(), 1, -32768.0f, 0x1234),
              kHostOK);
    int32_t wrong = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const bool filled = bytes.pixels[i] == kInk;
        // Every inked byte must match a pixel holding value -32768 and tag 0x1234; every other
        // pixel keeps 0.5 and 3.
        wrong += values[i] != (filled ? -32768.0f : 0.5f) || tags[i] != (filled ? 0x1234 : 3);
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(bytes.Inked(), 10);
}

TEST_F(ScanConverterArt, AFailedReadFillsNothingIntoBytesAndTheWholePathsIntoValues) {
    const HostArt group = MakeGroup(LayerGroup(0));
    MakePath(group, Corners(kSquare), true);
    // Columns 12..19: its first two segments read would make a triangle.
    MakePath(group, Corners({{6.25, 18.75}, {9.75, 18.75}, {9.75, 15.25}, {6.25, 15.25}}), true);
    ScanConverter converter;
    for (int32_t rule : {0, 1}) {
        Grid g(24, 24);
        // Lets six GetSegmentBezier calls through, the first square's four closed segments and two
        // of the second's, then fails.
        InjectFailure<&HostPathSuite::GetSegmentBezier> failing(suites::Path, 6);
        EXPECT_EQ(converter.FillArtBytes(group, kHostArtGroup, kDocumentToPixel, g.pixels.data(), g.stride, g.Whole(),
                                         rule, kInk),
                  kInjectedFailure);
        // A failed read writes nothing into bytes, whatever the rule.
        EXPECT_TRUE(g.Untouched()) << "rule " << rule;
    }
    std::vector<float> values(24 * 24, 0.5f);
    std::vector<uint16_t> tags(24 * 24, 3);
    {
        InjectFailure<&HostPathSuite::GetSegmentBezier> failing(suites::Path, 6);
        EXPECT_EQ(converter.FillArtValueTag(group, kHostArtGroup, kDocumentToPixel, values.data(), tags.data(), 24,
                                            {0, 0, 24, 24}, 1, -1.0f, 9),
                  kInjectedFailure);
    }
    // Values take each path as it is read: the first square is written, while the second, whose
    // read failed, is not.
    EXPECT_EQ(values[5 * 24 + 5], -1.0f);  // the first square
    EXPECT_EQ(values[5 * 24 + 18], 0.5f);  // not the second's first half
    EXPECT_EQ(tags[5 * 24 + 18], 3);
}

// A writer that keeps the spans for later, as the preview's banded replay does.
struct KeptSpans {
    std::vector<std::array<int32_t, 3>> spans;
    static void Keep(void* record, int32_t row, int32_t start, int32_t end) {
        static_cast<KeptSpans*>(record)->spans.push_back({row, start, end});
    }
};

TEST_F(ScanConverterArt, SpansHandedToTheCallerAreTheOnesWrittenIntoValues) {
    const HostArt group = MakeGroup(LayerGroup(0));
    MakePath(group, Corners(kSquare), true);
    MakePath(group, Corners({{6.25, 18.75}, {9.75, 18.75}, {9.75, 15.25}, {6.25, 15.25}}), true);
    ScanConverter converter;
    for (int failAt : {0, 6}) {  // 0: no failure; 6: the second square's read fails
        std::vector<float> values(24 * 24, 0.5f), replayed = values;
        std::vector<uint16_t> tags(24 * 24, 3), replayedTags = tags;
        KeptSpans kept;
        HostErr direct = kHostOK, handed = kHostOK;
        {
            // 1000 calls are never reached, so failAt 0 runs without any failure.
            InjectFailure<&HostPathSuite::GetSegmentBezier> failing(suites::Path, failAt > 0 ? failAt : 1000);
            direct = converter.FillArtValueTag(group, kHostArtGroup, kDocumentToPixel, values.data(), tags.data(), 24,
                                               {0, 0, 24, 24}, 1, -1.0f, 9);
        }
        {
            InjectFailure<&HostPathSuite::GetSegmentBezier> failing(suites::Path, failAt > 0 ? failAt : 1000);
            handed = converter.FillArtSpans(group, kHostArtGroup, kDocumentToPixel, {0, 0, 24, 24}, 1,
                                            &KeptSpans::Keep, &kept);
        }
        // Handing out spans returns the same result as the direct fill, failure included.
        EXPECT_EQ(handed, direct) << failAt;
        // The same layout, fill value and tag as the direct call.
        ValueTagSpanTarget target{replayed.data(), replayedTags.data(), 24, -1.0f, 9};
        // Replays the kept spans after the fill has finished.
        for (const auto& span : kept.spans) WriteValueTagSpan(&target, span[0], span[1], span[2]);
        EXPECT_EQ(replayed, values) << failAt;
        EXPECT_EQ(replayedTags, tags) << failAt;
        // Even when the second square's read fails, spans of the first square are handed over.
        EXPECT_FALSE(kept.spans.empty());
    }
    // A null span writer is refused.
    EXPECT_EQ(converter.FillArtSpans(group, kHostArtGroup, kDocumentToPixel, {0, 0, 24, 24}, 1, nullptr, nullptr),
              kHostErrBadParam);
}

}  // namespace
}  // namespace geometry_tests
