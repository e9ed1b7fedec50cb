// The Bezier fitter: fixed cases, every fitted point within the tolerance of
// the fitted path, the same result for any number of threads, and the steps
// on their own.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "geometry/bezier.h"
#include "geometry/bezier_fit.h"
#include "geometry/bezier_fit_steps.h"
#include "sdk/result_codes.h"

namespace {

using Points = std::vector<Vec2>;

// A fresh FitWork is made per call, so no grown capacity carries from one fit to the next. A
// failed result code is recorded by EXPECT_EQ, but out is still returned.
FittedPath Fit(const Points& q, double tol, const FitAnchor* pathEnd = nullptr) {
    FitWork work;
    FittedPath out;
    EXPECT_EQ(FitBezierPoints(q.data(), static_cast<int32_t>(q.size()), tol, pathEnd, work, out), kHostOK);
    return out;
}

// Segment k runs from anchor k with its out handle to anchor k + 1 with its in handle, so k + 1
// must be a valid index.
Bezier SegmentAt(const FittedPath& f, size_t k) {
    return {f.anchors[k].anchor, f.anchors[k].out, f.anchors[k + 1].in, f.anchors[k + 1].anchor};
}

bool Same(const Vec2& a, const Vec2& b) { return a.x == b.x && a.y == b.y; }

// Bitwise comparison is what the thread tests need: equal values with different signs of zero
// would count as different.
bool SameBits(const Vec2& a, const Vec2& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Field by field: the anchor record has padding after its corner flag.
bool SameBits(const FittedPath& a, const FittedPath& b) {
    // The anchor count and the continuation flag are compared first, so the loop below can index
    // both paths alike.
    if (a.anchors.size() != b.anchors.size() || a.continuesPath != b.continuesPath) return false;
    for (size_t k = 0; k < a.anchors.size(); ++k) {
        const FitAnchor& p = a.anchors[k];
        const FitAnchor& q = b.anchors[k];
        if (!SameBits(p.anchor, q.anchor) || !SameBits(p.in, q.in) || !SameBits(p.out, q.out) || p.corner != q.corner) {
            return false;
        }
    }
    return true;
}

// Distance from q to the segment: the best of 400 samples, narrowed by
// ternary search around it.
double DistanceToSegment(const Bezier& b, const Vec2& q) {
    // The ternary search below runs 60 steps, shrinking the bracket of width 2/400 by (2/3)^60,
    // well below double resolution. The min with best keeps the sampled distance if the distance
    // is not unimodal in the bracket and the search lands on a worse point.
    constexpr int kSamples = 400;
    double best = std::numeric_limits<double>::infinity();
    double at = 0.0;
    for (int k = 0; k <= kSamples; ++k) {
        Vec2 p;
        Bezier::PointAt(b, static_cast<double>(k) / kSamples, p);
        const double d = Vec2::Distance(p, q);
        if (d < best) {
            best = d;
            at = static_cast<double>(k) / kSamples;
        }
    }
    // The bracket is clamped so that evaluation never leaves the segment's own parameter range.
    double lo = std::max(0.0, at - 1.0 / kSamples);
    double hi = std::min(1.0, at + 1.0 / kSamples);
    for (int i = 0; i < 60; ++i) {
        const double m1 = lo + (hi - lo) / 3.0, m2 = hi - (hi - lo) / 3.0;
        Vec2 p1, p2;
        Bezier::PointAt(b, m1, p1);
        Bezier::PointAt(b, m2, p2);
        if (Vec2::Distance(p1, q) < Vec2::Distance(p2, q)) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    Vec2 p;
    Bezier::PointAt(b, 0.5 * (lo + hi), p);
    return std::min(best, Vec2::Distance(p, q));
}

// Every point against the segment that covers it: anchors are points of the
// polyline, so each segment covers the points from its start anchor to its end
// anchor. Returns the largest distance.
double WorstDistance(const Points& q, const FittedPath& f) {
    // The fitted path must start and end exactly on the first and last points, which the walk
    // below relies on.
    EXPECT_TRUE(Same(f.anchors.front().anchor, q.front()));
    EXPECT_TRUE(Same(f.anchors.back().anchor, q.back()));
    double worst = 0.0;
    size_t i = 0;
    for (size_t k = 0; k + 1 < f.anchors.size(); ++k) {
        const Bezier b = SegmentAt(f, k);
        const size_t start = i;
        while (i < q.size() && !Same(q[i], b.p3)) ++i;
        // If no point equals the end, i reaches q.size(). The failure is reported and later
        // segments then check nothing.
        EXPECT_LT(i, q.size()) << "segment " << k << " ends off the polyline";
        for (size_t j = start; j <= i && j < q.size(); ++j) worst = std::max(worst, DistanceToSegment(b, q[j]));
    }
    return worst;
}

Points Sample(int n, const std::function<Vec2(double)>& curve) {
    Points q(static_cast<size_t>(n));
    // Parameters run from 0 to 1 inclusive in n - 1 equal steps, so n must be at least 2.
    for (int i = 0; i < n; ++i) q[static_cast<size_t>(i)] = curve(static_cast<double>(i) / (n - 1));
    return q;
}

Points Sine(int n) {
    // The curve is 100 wide with amplitude 10, and 20 radians gives about 3.2 periods over the
    // run.
    return Sample(n, [](double s) { return Vec2{100.0 * s, 10.0 * std::sin(20.0 * s)}; });
}

bool AllFinite(const FittedPath& f) {
    return std::all_of(f.anchors.begin(), f.anchors.end(), [](const FitAnchor& a) {
        return std::isfinite(a.anchor.x) && std::isfinite(a.anchor.y) && std::isfinite(a.in.x) &&
               std::isfinite(a.in.y) && std::isfinite(a.out.x) && std::isfinite(a.out.y);
    });
}

// Fixed cases

TEST(FitBezierPointsTest, TwoPointsGiveHandlesAtTheThirds) {
    // For a chord from (0, 0) to (3, 6), the thirds are (1, 2) and (2, 4). The last anchor's out
    // handle stays on its own point.
    const FittedPath f = Fit({{0.0, 0.0}, {3.0, 6.0}}, 0.1);
    ASSERT_EQ(f.anchors.size(), 2u);
    EXPECT_FALSE(f.continuesPath);
    EXPECT_NEAR(f.anchors[0].out.x, 1.0, 1e-15);
    EXPECT_NEAR(f.anchors[0].out.y, 2.0, 1e-15);
    EXPECT_NEAR(f.anchors[1].in.x, 2.0, 1e-15);
    EXPECT_NEAR(f.anchors[1].in.y, 4.0, 1e-15);
    EXPECT_TRUE(Same(f.anchors[1].anchor, {3.0, 6.0}));
    EXPECT_TRUE(Same(f.anchors[1].out, {3.0, 6.0}));
}

TEST(FitBezierPointsTest, ShortPolylinesUseTheirPointsAsHandles) {
    // Three points: both handles at the middle one; four: the two inner ones.
    const FittedPath three = Fit({{0.0, 0.0}, {1.0, 0.2}, {2.0, 0.0}}, 0.1);
    ASSERT_EQ(three.anchors.size(), 2u);
    EXPECT_TRUE(Same(three.anchors[0].out, {1.0, 0.2}));
    EXPECT_TRUE(Same(three.anchors[1].in, {1.0, 0.2}));

    const FittedPath four = Fit({{0.0, 0.0}, {1.0, 0.2}, {2.0, 0.3}, {3.0, 0.2}}, 0.1);
    ASSERT_EQ(four.anchors.size(), 2u);
    EXPECT_TRUE(Same(four.anchors[0].out, {1.0, 0.2}));
    EXPECT_TRUE(Same(four.anchors[1].in, {2.0, 0.3}));
}

TEST(FitBezierPointsTest, FivePointsGiveOneSegmentWhateverTheTolerance) {
    const Points q{{0.0, 0.0}, {1.0, 0.5}, {2.0, -0.5}, {3.0, 0.5}, {4.0, 0.0}};
    // A tolerance of 0 would demand an exact fit, yet five points still give a single segment.
    EXPECT_EQ(Fit(q, 0.0).anchors.size(), 2u);
    // From six points on the tolerance applies: five points on a line fit as
    // one segment, the sixth, off the line, needs a second.
    const Points six{{0.0, 0.0}, {1.0, 0.0}, {2.0, 0.0}, {3.0, 0.0}, {4.0, 0.0}, {5.0, 0.3}};
    const FittedPath f = Fit(six, 0.0);
    ASSERT_EQ(f.anchors.size(), 3u);
    // The split lands on point 4, the last of the collinear run, which becomes the middle anchor.
    EXPECT_TRUE(Same(f.anchors[1].anchor, six[4]));
}

// Tolerances of 0, 1e-7 and -1e-5 must all give identical bits, and so must 1, 5 and infinity.
// Tolerances are therefore held to a range, with everything below it treated alike and everything
// above it treated alike.
TEST(FitBezierPointsTest, ToleranceIsHeldBetween1e4And1) {
    const Points q = Sine(400);
    const FittedPath finest = Fit(q, 0.0);
    EXPECT_TRUE(SameBits(Fit(q, 1e-7), finest));
    EXPECT_TRUE(SameBits(Fit(q, -1e-5), finest));
    // 1e-4 squared rounds to a hair above 1e-8: the same anchors, the handles
    // equal up to that rounding.
    const FittedPath at1e4 = Fit(q, 1e-4);
    ASSERT_EQ(at1e4.anchors.size(), finest.anchors.size());
    for (size_t k = 0; k < finest.anchors.size(); ++k) {
        EXPECT_TRUE(Same(at1e4.anchors[k].anchor, finest.anchors[k].anchor));
        EXPECT_NEAR(at1e4.anchors[k].out.x, finest.anchors[k].out.x, 1e-6);
        EXPECT_NEAR(at1e4.anchors[k].out.y, finest.anchors[k].out.y, 1e-6);
    }
    const FittedPath coarsest = Fit(q, 1.0);
    EXPECT_TRUE(SameBits(Fit(q, 5.0), coarsest));
    EXPECT_TRUE(SameBits(Fit(q, std::numeric_limits<double>::infinity()), coarsest));
    // A coarser tolerance must give fewer anchors, so the clamp does not collapse the two ends of
    // the range together.
    EXPECT_LT(coarsest.anchors.size(), finest.anchors.size());
}

TEST(FitBezierPointsTest, WorkRoomStartsAt512AndNeverShrinks) {
    FitWork work;
    FittedPath out;
    const Points q = Sine(100);
    ASSERT_EQ(FitBezierPoints(q.data(), 100, 0.01, nullptr, work, out), kHostOK);
    // Work room for 100 points already starts at 512. After Grow(2000), a later fit keeps 2000
    // rather than shrinking the room.
    EXPECT_EQ(work.t.capacity, 512);
    work.t.Grow(2000);
    ASSERT_EQ(FitBezierPoints(q.data(), 100, 0.01, nullptr, work, out), kHostOK);
    EXPECT_EQ(work.t.capacity, 2000);
}

TEST(FitBezierPointsTest, FewerThanTwoPointsGiveNothing) {
    // An empty or one-point run is not an error: Fit's own check still expects kHostOK, and the
    // result has no anchors.
    EXPECT_TRUE(Fit({}, 0.1).anchors.empty());
    EXPECT_TRUE(Fit({{1.0, 2.0}}, 0.1).anchors.empty());
}

TEST(FitBezierPointsTest, ContinuesAPathEndingNearTheFirstPoint) {
    const Points q = Sine(50);
    // q[0] is (0, 0). The near anchor lies about 0.112 from it and the far one 0.2 from it, and
    // only the near one is continued. The distance that decides this lies between those two
    // values.
    const FitAnchor near{{0.05, -0.1}, {-1.0, -0.1}, {0.05, -0.1}, 1};
    const FittedPath continued = Fit(q, 0.01, &near);
    ASSERT_TRUE(continued.continuesPath);
    EXPECT_TRUE(Same(continued.anchors[0].anchor, near.anchor));
    EXPECT_TRUE(Same(continued.anchors[0].in, near.in));
    // Continuing keeps the path end's point and in handle and replaces only its out handle with
    // the fitted one.
    EXPECT_FALSE(Same(continued.anchors[0].out, near.out));

    const FitAnchor far{{0.2, 0.0}, {-1.0, 0.0}, {0.2, 0.0}, 1};
    const FittedPath started = Fit(q, 0.01, &far);
    EXPECT_FALSE(started.continuesPath);
    EXPECT_TRUE(Same(started.anchors[0].anchor, q[0]));
    EXPECT_TRUE(Same(started.anchors[0].in, q[0]));
    // Both end on the last point with the same fitted segments after the start.
    EXPECT_EQ(continued.anchors.size(), started.anchors.size());
    EXPECT_TRUE(Same(continued.anchors.back().anchor, q.back()));
}

// Corners

// Two straight arms meeting at a right angle at (20, 0).
Points RightAngle() {
    // These are 41 points with the turn at index 20.
    Points q;
    for (int i = 0; i <= 20; ++i) q.push_back({static_cast<double>(i), 0.0});
    for (int i = 1; i <= 20; ++i) q.push_back({20.0, static_cast<double>(i)});
    return q;
}

TEST(FitBezierPointsTest, SplitsAtASharpTurn) {
    const Points q = RightAngle();
    const FittedPath f = Fit(q, 0.01);
    // The anchor at the turn must carry corner flag 1, and every point must still lie within the
    // tolerance.
    const auto tip = std::find_if(f.anchors.begin(), f.anchors.end(),
                                  [](const FitAnchor& a) { return Same(a.anchor, {20.0, 0.0}); });
    ASSERT_NE(tip, f.anchors.end());
    EXPECT_EQ(tip->corner, 1);
    EXPECT_LE(WorstDistance(q, f), 0.01);
}

TEST(FitBezierPointsTest, CornersCloseTogetherAreFittedTogether) {
    // A step with corners at points 20, 22 and 24, two intervals apart: the
    // stretch from 20 to 24 becomes one segment, with no anchor at 22.
    Points q;
    for (int i = 0; i <= 20; ++i) q.push_back({static_cast<double>(i), 0.0});
    q.insert(q.end(), {{20.0, 1.0}, {20.0, 2.0}, {21.0, 2.0}, {22.0, 2.0}});
    for (int i = 1; i <= 20; ++i) q.push_back({22.0, 2.0 + i});
    const FittedPath f = Fit(q, 0.01);
    auto has = [&](const Vec2& p) {
        return std::any_of(f.anchors.begin(), f.anchors.end(), [&](const FitAnchor& a) { return Same(a.anchor, p); });
    };
    // Anchors stay at points 20 and 24, the outer corners, while the middle corner point (20, 2)
    // gets none.
    EXPECT_TRUE(has({20.0, 0.0}));
    EXPECT_FALSE(has({20.0, 2.0}));
    EXPECT_TRUE(has({22.0, 2.0}));
}

// The oracle: every point within the tolerance of the fitted path.

TEST(FitBezierPointsTest, EveryPointLiesWithinTheTolerance) {
    struct Case {
        const char* name;
        Points q;
        double tol;
    };
    // The jitter is drawn while the cases are built, in a fixed order from a fixed seed, so the
    // input is the same on every run.
    std::mt19937 rng(5);
    std::normal_distribution<double> jitter(0.0, 0.02);
    const Case cases[] = {
        {"sine", Sine(1000), 0.01},
        {"sine coarse", Sine(1000), 0.1},
        {"circle", Sample(2000, [](double s) { return Vec2{50.0 * std::cos(6.0 * s), 50.0 * std::sin(6.0 * s)}; }),
         0.05},
        {"spiral", Sample(5000, [](double s) {
             return Vec2{(5.0 + 40.0 * s) * std::cos(30.0 * s), (5.0 + 40.0 * s) * std::sin(30.0 * s)};
         }),
         0.1},
        {"spiral fine", Sample(5000, [](double s) {
             return Vec2{(5.0 + 40.0 * s) * std::cos(30.0 * s), (5.0 + 40.0 * s) * std::sin(30.0 * s)};
         }),
         1e-4},
        {"wobble", Sample(3000, [](double s) {
             return Vec2{200.0 * s + 3.0 * std::sin(90.0 * s), 20.0 * std::sin(7.0 * s) + 2.0 * std::cos(130.0 * s)};
         }),
         0.02},
        {"jittered", Sample(2000, [&](double s) {
             return Vec2{100.0 * s + jitter(rng), 10.0 * std::sin(10.0 * s) + jitter(rng)};
         }),
         0.05},
    };
    for (const Case& c : cases) {
        const FittedPath f = Fit(c.q, c.tol);
        // Fewer than one anchor per four points shows the fit merges points into segments.
        EXPECT_LT(f.anchors.size(), c.q.size() / 4) << c.name;
        EXPECT_LE(WorstDistance(c.q, f), c.tol) << c.name;
    }
}

TEST(FitBezierPointsTest, RandomSmoothCurvesStayWithinTheTolerance) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int trial = 0; trial < 40; ++trial) {
        // n runs from 300 to 3299 and the tolerance from 10^-2 to 10^0, covering both ends of the
        // held range.
        const int n = 300 + static_cast<int>(u(rng) * 3000);
        const double tol = std::pow(10.0, -2.0 + 2.0 * u(rng));
        const double a1 = 20.0 * u(rng), f1 = 20.0 * u(rng), a2 = 5.0 * u(rng), f2 = 60.0 * u(rng);
        const double length = 50.0 + 300.0 * u(rng);
        const Points q = Sample(n, [&](double s) {
            return Vec2{length * s + a2 * std::cos(f2 * s), a1 * std::sin(f1 * s) + a2 * std::sin(f2 * s)};
        });
        EXPECT_LE(WorstDistance(q, Fit(q, tol)), tol) << "trial " << trial;
    }
}

TEST(FitBezierPointsTest, LongSmoothRunsNeedFewSegments) {
    const FittedPath f = Fit(Sine(10000), 0.01);
    // 10000 points of the sine must come out as fewer than 20 anchors.
    EXPECT_LT(f.anchors.size(), 20u);
}

// Repeated points and bad input

TEST(FitBezierPointsTest, RepeatedPointsGiveFiniteAnchors) {
    for (int n : {2, 3, 5, 6, 40, 200}) {
        const Points same(static_cast<size_t>(n), Vec2{3.0, 4.0});
        // All points coincide, so every chord length is zero. Anchors must still sit on that point
        // with finite handles at every count, including the two-to-five point shortcuts.
        const FittedPath f = Fit(same, 0.01);
        ASSERT_GE(f.anchors.size(), 2u) << n;
        EXPECT_TRUE(AllFinite(f)) << n;
        for (const FitAnchor& a : f.anchors) EXPECT_TRUE(Same(a.anchor, {3.0, 4.0})) << n;
    }
    // A curve whose points each come twice, or in runs of five.
    for (int repeat : {2, 5}) {
        Points q;
        // Each point is repeated. WorstDistance stops on the first copy of a segment's end, so the
        // later copies are checked against the following segment.
        for (const Vec2& p : Sine(600)) q.insert(q.end(), static_cast<size_t>(repeat), p);
        const FittedPath f = Fit(q, 0.02);
        EXPECT_TRUE(AllFinite(f)) << repeat;
        EXPECT_LE(WorstDistance(q, f), 0.02) << repeat;
    }
}

TEST(FitBezierPointsTest, RefusesInputItCannotFit) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Points good = Sine(20);
    struct Case {
        const char* name;
        Points q;
        int32_t n;
        double tol;
        bool badEnd;
    };
    // Three copies are each spoiled in one coordinate: a NaN x, a negative infinite y on the last
    // point, and a very large y.
    Points withNan = good, withInf = good, withHuge = good;
    withNan[7].x = nan;
    withInf[19].y = -inf;
    withHuge[3].y = 1e300;
    const Case cases[] = {
        {"not a number", withNan, 20, 0.1, false},
        {"infinite", withInf, 20, 0.1, false},
        {"huge", withHuge, 20, 0.1, false},
        {"tolerance not a number", good, 20, nan, false},
        {"negative count", good, -1, 0.1, false},
        {"path end not finite", good, 20, 0.1, true},
    };
    for (const Case& c : cases) {
        const FitAnchor badEnd{{nan, 0.0}, {0.0, 0.0}, {0.0, 0.0}, 0};
        FitWork work;
        FittedPath out;
        // out is seeded with one anchor, so the later empty check proves that refusal clears out
        // rather than leaving old content.
        out.anchors.push_back({});
        EXPECT_EQ(FitBezierPoints(c.q.data(), c.n, c.tol, c.badEnd ? &badEnd : nullptr, work, out), kHostErrBadParam)
            << c.name;
        EXPECT_TRUE(out.anchors.empty()) << c.name;
    }
    FitWork work;
    FittedPath out;
    // A null point array with a positive count is also refused.
    EXPECT_EQ(FitBezierPoints(nullptr, 3, 0.1, nullptr, work, out), kHostErrBadParam);
}

TEST(FitBezierPointsTest, HostPathsTakeAtMost32767Anchors) {
    FittedPath f;
    f.anchors.resize(100);
    // With 100 anchors, a path already holding kMaxPathAnchors - 100 fits but one holding
    // kMaxPathAnchors - 99 does not. A continued path needs one slot fewer, and a negative
    // existing count is refused.
    EXPECT_TRUE(FittedPathFitsHost(kMaxPathAnchors - 100, f));
    EXPECT_FALSE(FittedPathFitsHost(kMaxPathAnchors - 99, f));
    f.continuesPath = true;  // the first anchor rewrites the path's last one
    EXPECT_TRUE(FittedPathFitsHost(kMaxPathAnchors - 99, f));
    EXPECT_FALSE(FittedPathFitsHost(-1, f));
    // A staircase with a corner every five intervals gives one anchor per
    // step: 40000 anchors, counted, not wrapped.
    Points stairs;
    for (int step = 0; step < 40000; ++step) {
        const double x = step / 2, y = (step + 1) / 2;
        for (int i = 0; i < 5; ++i) stairs.push_back(step % 2 == 0 ? Vec2{x + 0.2 * i, y} : Vec2{x, y + 0.2 * i});
    }
    stairs.push_back({20000.0, 20000.0});
    const FittedPath many = Fit(stairs, 0.01);
    // The count is compared as size_t. The fit must produce more anchors than the host limit, and
    // FittedPathFitsHost must refuse it even for an empty path.
    EXPECT_GT(many.anchors.size(), static_cast<size_t>(kMaxPathAnchors));
    EXPECT_FALSE(FittedPathFitsHost(0, many));
}

// Threads

class FitThreadsTest : public ::testing::Test {
protected:
    // The thread count is process-wide, so it is saved here and restored in TearDown to keep other
    // tests unaffected.
    void SetUp() override { saved_ = omp_get_max_threads(); }
    void TearDown() override { omp_set_num_threads(saved_); }

    template <typename F>
    static auto WithThreads(int threads, F f) {
        // The count set here stays in force until the next call or TearDown.
        omp_set_num_threads(threads);
        return f();
    }

private:
    int saved_ = 1;
};

TEST_F(FitThreadsTest, StepsGiveTheSameBitsForAnyThreadCount) {
    // A tiny, fast ripple is added on a slow sine over 5000 points, so each step works on a long
    // run of points.
    const Points q = Sample(5000, [](double s) {
        return Vec2{100.0 * s, 10.0 * std::sin(3.0 * s) + 0.01 * std::cos(900.0 * s)};
    });
    const int32_t m = static_cast<int32_t>(q.size());
    std::vector<double> t0(q.size());
    ChordLengthParameters(q.data(), m, t0.data());
    struct Result {
        Vec2 ls1, ls2, w1, w2;
        double err;
        std::vector<double> t;
    };
    // run chains the steps as the fitter uses them. It starts from least squares on chord-length
    // parameters, refines with the weighted fit starting from those handles, and projects a copy
    // of the parameters. Each result is later compared bit for bit across thread counts, so no sum
    // may depend on how work is split.
    auto run = [&] {
        Result r{};
        FitHandlesLeastSquares(q.data(), t0.data(), m, r.ls1, r.ls2);
        r.w1 = r.ls1;
        r.w2 = r.ls2;
        // 0 means the weighted refinement succeeded and replaced the handles.
        EXPECT_EQ(FitHandlesWeighted(q.data(), t0.data(), m, r.w1, r.w2), 0);
        r.t = t0;
        r.err = MaxProjectedError(q.data(), r.t.data(), m, r.w1, r.w2);
        return r;
    };
    const Result one = WithThreads(1, run);
    for (int threads : {2, 3, 4, 8}) {
        const Result other = WithThreads(threads, run);
        EXPECT_TRUE(SameBits(one.ls1, other.ls1) && SameBits(one.ls2, other.ls2)) << threads << " threads";
        EXPECT_TRUE(SameBits(one.w1, other.w1) && SameBits(one.w2, other.w2)) << threads << " threads";
        EXPECT_EQ(std::memcmp(&one.err, &other.err, sizeof one.err), 0) << threads << " threads";
        EXPECT_EQ(one.t, other.t) << threads << " threads";
    }
}

TEST_F(FitThreadsTest, FitsGiveTheSameBitsForAnyThreadCount) {
    std::mt19937 rng(3);
    std::normal_distribution<double> noise(0.0, 0.5);
    const Points inputs[] = {
        Sine(10000),
        // Noise far above the tolerance leaves long stretches to the fixed
        // segments, whose least squares run on thousands of points.
        Sample(6000, [&](double s) { return Vec2{1000.0 * s + noise(rng), noise(rng)}; }),
    };
    for (const Points& q : inputs) {
        // The small tolerance of 1e-4 forces many segments, so most of the fitting runs at both
        // thread counts.
        const FittedPath one = WithThreads(1, [&] { return Fit(q, 1e-4); });
        const FittedPath four = WithThreads(4, [&] { return Fit(q, 1e-4); });
        EXPECT_TRUE(SameBits(one, four));
    }
}

// Steps

TEST(FitStepsTest, FindCornerFindsSharpTurnsOnly) {
    struct Case {
        const char* name;
        Points q;
        int32_t from;
        bool found;
        int32_t at;
    };
    // pos is both the start of the search and its result. The "search starts after" case begins at
    // 3 and so misses the corner at 2.
    const Case cases[] = {
        {"straight", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 1, false, 0},
        {"gentle bend", {{0, 0}, {1, 0}, {2, 0}, {3, 0.2}, {4, 0.4}}, 1, false, 0},
        {"right angle", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, 1, true, 2},
        {"turn back", {{0, 0}, {1, 0}, {2, 0}, {1, 0.1}, {0, 0.2}}, 1, true, 2},
        {"search starts after", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, 3, false, 0},
        // A turn at distance 2 alone is not a corner.
        {"wiggle", {{0, 0}, {1, 0}, {2, 0.01}, {3, 0}, {4, 0}}, 1, false, 0},
    };
    for (const Case& c : cases) {
        int32_t pos = c.from;
        EXPECT_EQ(FindCorner(c.q.data(), static_cast<int32_t>(c.q.size()), pos), c.found) << c.name;
        if (c.found) EXPECT_EQ(pos, c.at) << c.name;
        else EXPECT_GT(pos, static_cast<int32_t>(c.q.size()) - 2) << c.name;
    }
}

TEST(FitStepsTest, ChordLengthParameters) {
    // The chord lengths are 5, 0 and 5, totalling 10, so the parameters are 0, 0.5, 0.5 and 1, and
    // the repeated point shares its parameter.
    const Points q{{0, 0}, {3, 4}, {3, 4}, {6, 8}};
    double t[4];
    ChordLengthParameters(q.data(), 4, t);
    EXPECT_EQ(t[0], 0.0);
    EXPECT_EQ(t[1], 0.5);
    EXPECT_EQ(t[2], 0.5);
    EXPECT_EQ(t[3], 1.0);

    const Points same(5, Vec2{1.0, 1.0});
    double even[5];
    ChordLengthParameters(same.data(), 5, even);
    // With zero total length the parameters fall back to even spacing, i / 4.
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(even[i], i / 4.0);
}

TEST(FitStepsTest, Solve2x2TwiceRefusesASingularSystem) {
    const double rx[2] = {1.0, 2.0}, ry[2] = {3.0, 4.0};
    Vec2 h1{7.0, 7.0}, h2{8.0, 8.0};
    // The system is [[a, b], [b, c]], solved once for the x right-hand side and once for y. With
    // 1, 2, 4 the determinant 1·4 - 2·2 is 0, so the call refuses and leaves both handles
    // untouched.
    EXPECT_FALSE(Solve2x2Twice(1.0, 2.0, 4.0, rx, ry, h1, h2));
    EXPECT_TRUE(Same(h1, {7.0, 7.0}));
    EXPECT_TRUE(Same(h2, {8.0, 8.0}));
    // The determinant is 3 here. For x, h1.x = (2·1 - 1·2) / 3 = 0 and h2.x = (2·2 - 1·1) / 3 = 1.
    // For y, (2·3 - 4) / 3 = 2/3 and (2·4 - 3) / 3 = 5/3.
    ASSERT_TRUE(Solve2x2Twice(2.0, 1.0, 2.0, rx, ry, h1, h2));
    EXPECT_DOUBLE_EQ(h1.x, 0.0);
    EXPECT_DOUBLE_EQ(h2.x, 1.0);
    EXPECT_DOUBLE_EQ(h1.y, 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(h2.y, 5.0 / 3.0);
}

// Points of a known cubic at known parameters.
const Bezier kCubic{{0.0, 0.0}, {10.0, 25.0}, {35.0, -10.0}, {50.0, 5.0}};

void OnCubic(int m, Points& q, std::vector<double>& t) {
    q.resize(static_cast<size_t>(m));
    t.resize(static_cast<size_t>(m));
    for (int i = 0; i < m; ++i) {
        const double u = static_cast<double>(i) / (m - 1);
        // t rises from 0 to 1, but t(0.25) is about 0.203 rather than 0.25, so chord-length
        // guesses differ from the true parameters.
        t[static_cast<size_t>(i)] = u * u * (3.0 - 2.0 * u) * 0.5 + 0.5 * u;  // uneven on purpose
        Bezier::PointAt(kCubic, t[static_cast<size_t>(i)], q[static_cast<size_t>(i)]);
    }
}

TEST(FitStepsTest, LeastSquaresAndRefinementKeepAnExactCubic) {
    for (int m : {5, 40, 100}) {
        Points q;
        std::vector<double> t;
        OnCubic(m, q, t);
        Vec2 h1, h2;
        // Exact points at their true parameters must give back the cubic's own handles, and the
        // weighted refinement must keep them.
        FitHandlesLeastSquares(q.data(), t.data(), m, h1, h2);
        EXPECT_NEAR(h1.x, kCubic.p1.x, 1e-9);
        EXPECT_NEAR(h1.y, kCubic.p1.y, 1e-9);
        EXPECT_NEAR(h2.x, kCubic.p2.x, 1e-9);
        EXPECT_NEAR(h2.y, kCubic.p2.y, 1e-9);
        EXPECT_EQ(FitHandlesWeighted(q.data(), t.data(), m, h1, h2), 0);
        EXPECT_NEAR(h1.x, kCubic.p1.x, 1e-9);
        EXPECT_NEAR(h2.y, kCubic.p2.y, 1e-9);
    }
}

TEST(FitStepsTest, LeastSquaresWithoutDistinctParametersGivesTheThirds) {
    // All three inner points share t = 0.4, which cannot fix two handles. The fit falls back to
    // the thirds of the chord from (0, 0) to (3, 0), namely (1, 0) and (2, 0).
    const Points q{{0, 0}, {1, 1}, {1, 1}, {1, 1}, {3, 0}};
    const double t[5] = {0.0, 0.4, 0.4, 0.4, 1.0};
    Vec2 h1, h2;
    FitHandlesLeastSquares(q.data(), t, 5, h1, h2);
    EXPECT_DOUBLE_EQ(h1.x, 1.0);
    EXPECT_DOUBLE_EQ(h1.y, 0.0);
    EXPECT_DOUBLE_EQ(h2.x, 2.0);
}

TEST(FitStepsTest, WeightedRefinementKeepsTheHandlesOfASingularSystem) {
    // One inner point cannot determine four unknowns.
    const Points q{{0, 0}, {1.3, 2.7}, {4.1, 0.3}};
    const double t[3] = {0.0, 0.41, 1.0};
    for (const Vec2& start : {Vec2{1.0, 1.0}, Vec2{0.3, 0.2}, Vec2{1.37, 2.0}}) {
        Vec2 h1 = start, h2{3.0, 1.0};
        // A nonzero return means refusal, and the handles must come back exactly as passed in,
        // whatever the start.
        EXPECT_NE(FitHandlesWeighted(q.data(), t, 3, h1, h2), 0);
        EXPECT_TRUE(Same(h1, start));
        EXPECT_TRUE(Same(h2, {3.0, 1.0}));
    }
    // No inner point at all: the system is zero.
    Vec2 h1{1.0, 2.0}, h2{3.0, 4.0};
    const Points ends{{0, 0}, {4, 0}};
    const double te[2] = {0.0, 1.0};
    // With only the two end points there is nothing to fit, so the call refuses and again leaves
    // h1 as it was.
    EXPECT_NE(FitHandlesWeighted(ends.data(), te, 2, h1, h2), 0);
    EXPECT_TRUE(Same(h1, {1.0, 2.0}));
}

TEST(FitStepsTest, MaxProjectedErrorMovesParametersOntoTheCurve) {
    Points q;
    std::vector<double> t;
    OnCubic(30, q, t);
    std::vector<double> guess(t.size());
    ChordLengthParameters(q.data(), 30, guess.data());
    double err = 0.0;
    // Four passes move the chord-length guesses onto the true parameters, which are compared after
    // clamping to [0.001, 0.999].
    for (int pass = 0; pass < 4; ++pass) err = MaxProjectedError(q.data(), guess.data(), 30, kCubic.p1, kCubic.p2);
    EXPECT_LT(err, 1e-12);
    for (size_t i = 1; i + 1 < t.size(); ++i) EXPECT_NEAR(guess[i], std::clamp(t[i], 0.001, 0.999), 1e-6);

    // A count of 2 has no inner point, so the error is 0.
    EXPECT_EQ(MaxProjectedError(q.data(), guess.data(), 2, kCubic.p1, kCubic.p2), 0.0);
    // A point beyond the start keeps its parameter inside [0.001, 0.999].
    const Points beyond{{0, 0}, {-5, 0}, {10, 0}};
    double tb[3] = {0.0, 0.2, 1.0};
    EXPECT_NEAR(MaxProjectedError(beyond.data(), tb, 3, {3, 0}, {7, 0}), 25.0, 1e-9);
    // The point beyond the start pulls its parameter down only as far as the lower clamp 0.001.
    EXPECT_EQ(tb[1], 0.001);
}

TEST(FitStepsTest, ProjectionStaysOnTheSegment) {
    // (13, 0) lies on the straight continuation of the segment past its end
    // (10, 0): its distance to the segment is 3, not 0.
    double kx[4], ky[4];
    // Control values 0, 3, 7, 10 in x and zeros in y put the segment on the x axis from 0 to 10.
    CubicCoefficients(0.0, 3.0, 7.0, 10.0, kx[0], kx[1], kx[2], kx[3]);
    CubicCoefficients(0.0, 0.0, 0.0, 0.0, ky[0], ky[1], ky[2], ky[3]);
    double u = 0.95;
    // The bound 9 is the distance 3 squared, and u may not run past 1 to reach the continuation.
    EXPECT_GE(ProjectOntoCubic(kx, ky, {13.0, 0.0}, u), 9.0 - 1e-9);
    EXPECT_LE(u, 1.0);
}

TEST(FitStepsTest, CornerFlagOfTheFittedAnchors) {
    const Vec2 anchor{10.0, 10.0};
    struct Case {
        const char* name;
        Vec2 in, out;
        int32_t flag;
    };
    // Incoming direction is anchor minus in, (2, 0). An out handle at (13, 10.25) turns by 0.25 /
    // 3 ≈ 0.083 and stays smooth, while (13, 10.5) turns by about 0.167 and is a corner. A handle
    // retracted onto the anchor gives no direction and flag 0.
    const Case cases[] = {
        {"straight through", {8.0, 10.0}, {13.0, 10.0}, 0},
        {"within a tangent of 0.1", {8.0, 10.0}, {13.0, 10.25}, 0},
        {"bent", {8.0, 10.0}, {13.0, 10.5}, 1},
        {"right angle", {8.0, 10.0}, {10.0, 13.0}, 1},
        {"turning back", {8.0, 10.0}, {7.0, 10.01}, 1},
        {"straight back", {8.0, 10.0}, {7.0, 10.0}, 1},
        {"retracted in handle", anchor, {13.0, 11.0}, 0},
        {"retracted out handle", {8.0, 10.0}, anchor, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FittedCornerFlag(c.in, anchor, c.out), c.flag) << c.name;
}

TEST(FitStepsTest, AppendFittedSegmentSetsTheOutHandleAndCopiesTheFlag) {
    FittedPath path;
    path.anchors.push_back({{10.0, 10.0}, {8.0, 10.0}, {10.0, 10.0}, 0});
    // The first anchor's out handle becomes (10, 13), a right angle against its in handle, so its
    // flag becomes 1. The new anchor takes in = (18, 12), its out handle retracted onto its point,
    // and flag 1.
    AppendFittedSegment(path, {10.0, 13.0}, {18.0, 12.0}, {20.0, 12.0});
    ASSERT_EQ(path.anchors.size(), 2u);
    EXPECT_TRUE(Same(path.anchors[0].out, {10.0, 13.0}));
    EXPECT_EQ(path.anchors[0].corner, 1);
    EXPECT_TRUE(Same(path.anchors[1].anchor, {20.0, 12.0}));
    EXPECT_TRUE(Same(path.anchors[1].in, {18.0, 12.0}));
    EXPECT_TRUE(Same(path.anchors[1].out, {20.0, 12.0}));
    EXPECT_EQ(path.anchors[1].corner, 1);
}

TEST(FitStepsTest, SamplesOfLongRuns) {
    for (int32_t m : {33, 49, 100, 1001}) {
        // Every sample set starts at index 0 and ends at m - 1, and even fine samples coincide
        // with coarse ones. For m above 48, fine indices strictly increase, so no point is sampled
        // twice.
        EXPECT_EQ(SampleIndex(0, kCoarseSamples, m), 0);
        EXPECT_EQ(SampleIndex(kCoarseSamples - 1, kCoarseSamples, m), m - 1);
        EXPECT_EQ(SampleIndex(kFineSamples - 1, kFineSamples, m), m - 1);
        for (int32_t j = 0; j < kCoarseSamples; ++j) {
            EXPECT_EQ(SampleIndex(2 * j, kFineSamples, m), SampleIndex(j, kCoarseSamples, m)) << m << " " << j;
        }
        for (int32_t k = 1; k < kFineSamples && m > 48; ++k) {
            EXPECT_LT(SampleIndex(k - 1, kFineSamples, m), SampleIndex(k, kFineSamples, m));
        }
    }
}

TEST(FitStepsTest, InterpolatedParametersRiseFromTheSamples) {
    Points q;
    std::vector<double> t;
    OnCubic(100, q, t);
    // Four equal points give zero chords, which the interpolation must cross without the
    // parameters falling.
    q[40] = q[41] = q[42] = q[43];  // a stretch of repeated points
    Vec2 s17[kCoarseSamples];
    double p17[kCoarseSamples];
    SampleRun17(q.data(), 100, s17);
    ChordLengthParameters(s17, kCoarseSamples, p17);

    std::vector<double> all(100);
    // The values at coarse sample indices must equal p17 exactly, with 0 and 1 at the ends and no
    // decrease between them.
    InterpolateRunParameters(q.data(), 100, p17, all.data());
    EXPECT_EQ(all[0], 0.0);
    EXPECT_EQ(all[99], 1.0);
    for (int32_t k = 0; k < kCoarseSamples; ++k) {
        EXPECT_EQ(all[static_cast<size_t>(SampleIndex(k, kCoarseSamples, 100))], p17[k]);
    }
    for (size_t i = 1; i < all.size(); ++i) EXPECT_GE(all[i], all[i - 1]) << i;

    Vec2 s33[kFineSamples];
    double t33[kFineSamples];
    SampleRun33(q.data(), 100, s33);
    // Fine samples 4, 5 and 6 are made to coincide. The odd sample 5 must still get a finite
    // parameter that does not fall, and even samples copy p17.
    s33[5] = s33[4] = s33[6];  // coincident neighbours of an odd sample
    InterpolateSampleParameters(s33, p17, t33);
    EXPECT_EQ(t33[0], 0.0);
    for (int32_t j = 0; j < kFineSamples; j += 2) EXPECT_EQ(t33[j], p17[j / 2]);
    for (int32_t j = 1; j < kFineSamples; ++j) {
        EXPECT_TRUE(std::isfinite(t33[j]));
        EXPECT_GE(t33[j], t33[j - 1]) << j;
    }
}

TEST(FitStepsTest, CheckRunAgainstSamplesStopsAtTheFirstPointOff) {
    Points q;
    std::vector<double> t;
    OnCubic(100, q, t);
    Vec2 s33[kFineSamples];
    double t33[kFineSamples];
    SampleRun33(q.data(), 100, s33);
    for (int32_t k = 0; k < kFineSamples; ++k) t33[k] = t[static_cast<size_t>(SampleIndex(k, kFineSamples, 100))];

    FitTrial pass{};
    // Exact points at their true parameters on the true handles must pass within 1e-8.
    CheckRunAgainstSamples(q.data(), 100, kCubic.p1, kCubic.p2, t33, 1e-8, pass);
    EXPECT_LE(pass.err, 1e-8);

    // Point 51 lies between samples (50 and 53) and is moved off the curve.
    q[51].y += 0.5;
    FitTrial fail{};
    CheckRunAgainstSamples(q.data(), 100, kCubic.p1, kCubic.p2, t33, 1e-4, fail);
    // failing reports 50, the sample that starts the interval holding the moved point, and cut is
    // the parameter at that sample.
    EXPECT_EQ(fail.failing, 50);
    EXPECT_GT(fail.err, 1e-4);
    EXPECT_NEAR(fail.cut, t[50], 1e-6);
}

TEST(FitStepsTest, TrialFitsWindowsOnACubic) {
    for (int m : {6, 20, 40, 100, 400}) {
        Points q;
        std::vector<double> t;
        OnCubic(m, q, t);
        std::vector<double> work(static_cast<size_t>(m));
        FitTrial trial{};
        // work gives FitRunTrial room for one parameter per point. Points of an exact cubic must
        // fit within 1e-6 at every size.
        FitRunTrial(q.data(), work.data(), m, 1e-6, trial);
        EXPECT_LE(trial.err, 1e-6) << m;
    }
}

TEST(FitStepsTest, FixedHandlesIgnoreTheTolerance) {
    FitWork work;
    const Points q = Sine(9);
    Vec2 h1, h2;
    // FixedHandles takes no tolerance. It must give finite handles for a sine and grow the work
    // room to at least the point count.
    FixedHandles(q.data(), work, 9, h1, h2);
    EXPECT_TRUE(std::isfinite(h1.x) && std::isfinite(h2.y));
    EXPECT_GE(work.t.capacity, 9);
}

}  // namespace
