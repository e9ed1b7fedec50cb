#include "geometry/delaunay_mesh.h"

#include <gtest/gtest.h>
#include <libqhull_r/qhull_ra.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Triangle = std::array<int32_t, 3>;  // vertex indexes, sorted

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<Vec2> RandomPoints(int n, uint32_t seed, double size) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> uniform(0.0, size);
    std::vector<Vec2> points(n);
    for (Vec2& p : points) p = {uniform(rng), uniform(rng)};
    return points;
}

Rect Bounds(const std::vector<Vec2>& points) {
    Rect r;
    Rect::SetEmpty(r);
    for (const Vec2& p : points) Rect::AddPoint(r, p, r);
    return r;
}

// A mesh around the points with every point inserted, its value its own index.
void Triangulate(DelaunayMesh& mesh, const std::vector<Vec2>& points, std::vector<int>* results = nullptr) {
    ASSERT_TRUE(mesh.InitSuperTriangle(Bounds(points)));
    for (size_t i = 0; i < points.size(); ++i) {
        const int result = mesh.InsertPoint(points[i], static_cast<double>(i), 0, 0);
        if (results != nullptr) results->push_back(result);
    }
}

// The half-edges d->t and t->o that close the triangle left of e = o->d.
int32_t FaceNext(const DelaunayMesh& mesh, int32_t e) {
    const DynArray<HalfEdge>& he = mesh.HalfEdges();
    return he[he[e].twin].prev;
}

bool IsOuterFace(int32_t e0, int32_t e1, int32_t e2) { return e0 <= 2 || e1 <= 2 || e2 <= 2; }

// Every triangle of the mesh once, as {e, d->t, t->o}, the outer face left out.
std::vector<std::array<int32_t, 3>> Faces(const DelaunayMesh& mesh) {
    std::vector<std::array<int32_t, 3>> faces;
    const int32_t count = mesh.HalfEdges().count;
    for (int32_t e = 0; e < count; ++e) {
        const int32_t e1 = FaceNext(mesh, e);
        const int32_t e2 = FaceNext(mesh, e1);
        if (e < e1 && e < e2 && !IsOuterFace(e, e1, e2)) faces.push_back({e, e1, e2});
    }
    return faces;
}

// Twins, rotations and faces agree with each other, and every triangle turns
// counter-clockwise.
void ExpectConsistent(const DelaunayMesh& mesh) {
    const DynArray<HalfEdge>& he = mesh.HalfEdges();
    const int32_t count = he.count;
    for (int32_t e = 0; e < count; ++e) {
        const HalfEdge& h = he[e];
        ASSERT_EQ(he[h.twin].twin, e) << e;
        ASSERT_EQ(he[h.twin].origin, h.destination) << e;
        ASSERT_EQ(he[h.next].prev, e) << e;
        ASSERT_EQ(he[h.prev].next, e) << e;
        ASSERT_EQ(he[h.next].origin, h.origin) << e;
        const int32_t e1 = FaceNext(mesh, e);
        const int32_t e2 = FaceNext(mesh, e1);
        ASSERT_EQ(FaceNext(mesh, e2), e) << e;
        ASSERT_EQ(he[e2].destination, h.origin) << e;
    }
    for (int32_t v = 0; v < mesh.Vertices().count; ++v) {
        ASSERT_EQ(he[mesh.Vertices()[v].outgoing].origin, v) << v;
    }
    for (const auto& f : Faces(mesh)) {
        const Vec2 a = mesh.Point(he[f[0]].origin);
        const Vec2 b = mesh.Point(he[f[1]].origin);
        const Vec2 c = mesh.Point(he[f[2]].origin);
        ASSERT_GT(SegmentCross(a, b, a, c), 0.0) << f[0];
    }
}

// Positive when d lies inside the circle through the counter-clockwise a, b, c;
// *bound is the rounding error bound of the determinant.
double InCircle(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, double* bound) {
    const double adx = a.x - d.x, ady = a.y - d.y;
    const double bdx = b.x - d.x, bdy = b.y - d.y;
    const double cdx = c.x - d.x, cdy = c.y - d.y;
    const double alift = adx * adx + ady * ady;
    const double blift = bdx * bdx + bdy * bdy;
    const double clift = cdx * cdx + cdy * cdy;
    const double ab = adx * bdy - bdx * ady, bc = bdx * cdy - cdx * bdy, ca = cdx * ady - adx * cdy;
    const double permanent = (std::fabs(adx * bdy) + std::fabs(bdx * ady)) * clift +
                             (std::fabs(bdx * cdy) + std::fabs(cdx * bdy)) * alift +
                             (std::fabs(cdx * ady) + std::fabs(adx * cdy)) * blift;
    *bound = 1e-12 * permanent;
    return alift * bc + blift * ca + clift * ab;
}

// No vertex lies inside the circumcircle of any triangle, corners included.
void ExpectEmptyCircles(const DelaunayMesh& mesh) {
    const DynArray<HalfEdge>& he = mesh.HalfEdges();
    const int32_t vertexCount = mesh.Vertices().count;
    for (const auto& f : Faces(mesh)) {
        const int32_t ia = he[f[0]].origin, ib = he[f[1]].origin, ic = he[f[2]].origin;
        for (int32_t v = 0; v < vertexCount; ++v) {
            if (v == ia || v == ib || v == ic) continue;
            double bound = 0;
            const double det = InCircle(mesh.Point(ia), mesh.Point(ib), mesh.Point(ic), mesh.Point(v), &bound);
            ASSERT_LE(det, bound) << "vertex " << v << " inside triangle " << ia << " " << ib << " " << ic;
        }
    }
}

// For every edge between two triangles: the angles opposite it add up to at most a
// half turn, the test the flips apply (scaled to the sine of the sum).
void ExpectNoEdgeToFlip(const DelaunayMesh& mesh) {
    const DynArray<HalfEdge>& he = mesh.HalfEdges();
    for (int32_t e = 6; e < he.count; ++e) {
        const Vec2 v = mesh.Point(he[e].origin);
        const Vec2 o = mesh.Point(he[e].destination);
        const Vec2 g = mesh.Point(mesh.ThirdVertex(e));
        const Vec2 h = mesh.Point(mesh.ThirdVertex(he[e].twin));
        const double dotG = SegmentDot(g, o, g, v), crossG = SegmentCross(g, v, g, o);
        const double dotH = SegmentDot(h, v, h, o), crossH = SegmentCross(h, o, h, v);
        const double scale = Vec2::Distance(g, v) * Vec2::Distance(g, o) * Vec2::Distance(h, v) * Vec2::Distance(h, o);
        ASSERT_GE((dotG * crossH + crossG * dotH) / scale, -1e-9) << e;
    }
}

Triangle Sorted(Triangle t) {
    std::sort(t.begin(), t.end());
    return t;
}

// The triangles with no corner of the enclosing triangle, as point indexes.
std::set<Triangle> InnerTriangles(const DelaunayMesh& mesh) {
    const DynArray<HalfEdge>& he = mesh.HalfEdges();
    std::set<Triangle> triangles;
    for (const auto& f : Faces(mesh)) {
        const Triangle t{he[f[0]].origin, he[f[1]].origin, he[f[2]].origin};
        if (t[0] >= 3 && t[1] >= 3 && t[2] >= 3) triangles.insert(Sorted({t[0] - 3, t[1] - 3, t[2] - 3}));
    }
    return triangles;
}

std::set<Triangle> QhullTriangles(const std::vector<Vec2>& points) {
    std::vector<coordT> coords;
    for (const Vec2& p : points) {
        coords.push_back(p.x);
        coords.push_back(p.y);
    }
    qhT qhData;
    qhT* qh = &qhData;
    qh_zero(qh, stderr);
    char options[] = "qhull d Qt Qbb Qc Qz";
    std::set<Triangle> triangles;
    if (qh_new_qhull(qh, 2, static_cast<int>(points.size()), coords.data(), False, options, nullptr, stderr) == 0) {
        facetT* facet;
        vertexT *vertex, **vertexp;
        FORALLfacets {
            if (facet->upperdelaunay) continue;
            Triangle t{};
            int k = 0;
            FOREACHvertex_(facet->vertices) {
                if (k < 3) t[k] = qh_pointid(qh, vertex->point);
                ++k;
            }
            if (k == 3) triangles.insert(Sorted(t));
        }
    }
    qh_freeqhull(qh, !qh_ALL);
    int curlong = 0, totlong = 0;
    qh_memfreeshort(qh, &curlong, &totlong);
    return triangles;
}

// --- The enclosing triangle -------------------------------------------------

TEST(DelaunayStartTest, EnclosingTriangleAroundTheRectangle) {
    DelaunayMesh mesh;
    ASSERT_TRUE(mesh.InitSuperTriangle({0, 4, 10, 0}));  // centre (5, 2), m = 10
    ASSERT_EQ(mesh.Vertices().count, 3);
    const Vec2 corners[3] = {{-15, -8}, {25, -8}, {5, 22}};
    for (int v = 0; v < 3; ++v) {
        const DelaunayVertex& vx = mesh.Vertices()[v];
        EXPECT_EQ(vx.x, corners[v].x);
        EXPECT_EQ(vx.y, corners[v].y);
        EXPECT_EQ(vx.value, 0.0);
        EXPECT_EQ(vx.labelA, -1);
        EXPECT_EQ(vx.labelB, 0);
        EXPECT_EQ(vx.outgoing, 3 + v);
    }
    // {origin, destination, twin, next, previous}
    const HalfEdge expected[6] = {{0, 2, 5, 3, 3}, {2, 1, 4, 5, 5}, {1, 0, 3, 4, 4},
                                  {0, 1, 2, 0, 0}, {1, 2, 1, 2, 2}, {2, 0, 0, 1, 1}};
    ASSERT_EQ(mesh.HalfEdges().count, 6);
    for (int e = 0; e < 6; ++e) {
        const HalfEdge& h = mesh.HalfEdges()[e];
        EXPECT_EQ((std::array<int32_t, 5>{h.origin, h.destination, h.twin, h.next, h.prev}),
                  (std::array<int32_t, 5>{expected[e].origin, expected[e].destination, expected[e].twin,
                                          expected[e].next, expected[e].prev}))
            << e;
    }
    ExpectConsistent(mesh);
}

// A rectangle of no size (one point, or all points equal) still gets a proper
// triangle around it, and its point can be inserted.
TEST(DelaunayStartTest, ZeroSizeRectangleGetsAProperTriangle) {
    for (const Vec2 c : {Vec2{0, 0}, Vec2{3.5, -2}, Vec2{1e6, 1e6}, Vec2{-1e15, 2e15}}) {
        DelaunayMesh mesh;
        ASSERT_TRUE(mesh.InitSuperTriangle({c.x, c.y, c.x, c.y})) << c.x;
        const Vec2 a = mesh.Point(0), b = mesh.Point(1), t = mesh.Point(2);
        EXPECT_GT(SegmentCross(a, b, a, t), 0.0) << c.x;
        EXPECT_EQ(mesh.InsertPoint(c, 1.0, 0, 0), kDelaunayInTriangle) << c.x;
        EXPECT_EQ(mesh.InsertPoint(c, 2.0, 0, 0), kDelaunayDuplicate) << c.x;
        EXPECT_EQ(mesh.Vertices().count, 4);
        ExpectConsistent(mesh);
    }
}

TEST(DelaunayStartTest, UnusableRectangleKeepsTheMeshItHad) {
    Rect empty;
    Rect::SetEmpty(empty);
    const Rect cases[] = {empty,
                          {5, 0, 0, 1},  // left > right
                          {kNaN, 1, 1, 0},
                          {0, kInf, 1, 0},
                          {-kInf, 1, 1, 0},
                          {0, 1e300, 1, -1e300},
                          {0, 1, 9e69, 0}};  // corners beyond the coordinate limit
    for (size_t i = 0; i < std::size(cases); ++i) {
        DelaunayMesh mesh;
        ASSERT_TRUE(mesh.InitSuperTriangle({0, 1, 1, 0}));
        ASSERT_EQ(mesh.InsertPoint({0.5, 0.5}, 0, 0, 0), kDelaunayInTriangle);
        EXPECT_FALSE(mesh.InitSuperTriangle(cases[i])) << i;
        EXPECT_EQ(mesh.Vertices().count, 4) << i;
        EXPECT_EQ(mesh.HalfEdges().count, 12) << i;
    }
}

TEST(DelaunayStartTest, ResetNeedsACounterClockwiseTriangle) {
    DelaunayMesh mesh;
    EXPECT_FALSE(mesh.Reset({0, 0}, {0, 1}, {1, 0}));  // clockwise
    EXPECT_FALSE(mesh.Reset({0, 0}, {1, 1}, {2, 2}));  // collinear
    EXPECT_FALSE(mesh.Reset({0, 0}, {1, 0}, {0, kNaN}));
    EXPECT_EQ(mesh.Vertices().count, 0);
    EXPECT_TRUE(mesh.Reset({0, 0}, {1, 0}, {0, 1}));
    EXPECT_EQ(mesh.HalfEdges().count, 6);
}

// --- Insertion --------------------------------------------------------------

TEST(DelaunayInsertTest, EveryInsertionAddsOneVertexAndSixHalfEdges) {
    for (const int n : {1, 2, 3, 10, 200}) {
        DelaunayMesh mesh;
        std::vector<int> results;
        Triangulate(mesh, RandomPoints(n, 7u + n, 100.0), &results);
        for (int r : results) EXPECT_TRUE(r == kDelaunayInTriangle || r == kDelaunayOnEdge) << n;
        EXPECT_EQ(mesh.Vertices().count, n + 3);
        EXPECT_EQ(mesh.HalfEdges().count, 6 + 6 * n);
        EXPECT_EQ(Faces(mesh).size(), static_cast<size_t>(2 * n + 1));
        ExpectConsistent(mesh);
    }
}

TEST(DelaunayInsertTest, DuplicatePointAnswersThreeAndKeepsTheFirst) {
    DelaunayMesh mesh;
    const std::vector<Vec2> points = RandomPoints(50, 11u, 10.0);
    Triangulate(mesh, points);
    for (size_t i = 0; i < points.size(); i += 7) {
        EXPECT_EQ(mesh.InsertPoint(points[i], -1.0, 9, 9), kDelaunayDuplicate) << i;
    }
    EXPECT_EQ(mesh.Vertices().count, static_cast<int32_t>(points.size()) + 3);
    EXPECT_EQ(mesh.HalfEdges().count, 6 + 6 * static_cast<int32_t>(points.size()));
    EXPECT_EQ(mesh.Vertices()[3].value, 0.0);
    EXPECT_EQ(mesh.Vertices()[3].labelA, 0);
}

TEST(DelaunayInsertTest, PointOnAnEdgeMakesFourTrianglesOfTwo) {
    DelaunayMesh mesh;
    ASSERT_TRUE(mesh.InitSuperTriangle({0, 3, 4, -3}));
    const Vec2 rhombus[4] = {{0, 0}, {4, 0}, {2, 3}, {2, -3}};
    for (const Vec2& p : rhombus) ASSERT_EQ(mesh.InsertPoint(p, 0, 0, 0), kDelaunayInTriangle);
    ASSERT_EQ(InnerTriangles(mesh), (std::set<Triangle>{{0, 1, 2}, {0, 1, 3}}));

    EXPECT_EQ(mesh.InsertPoint({2, 0}, 0, 0, 0), kDelaunayOnEdge);
    EXPECT_EQ(mesh.Vertices().count, 8);
    EXPECT_EQ(mesh.HalfEdges().count, 36);
    ExpectConsistent(mesh);
    EXPECT_EQ(InnerTriangles(mesh), (std::set<Triangle>{{0, 2, 4}, {1, 2, 4}, {0, 3, 4}, {1, 3, 4}}));
}

TEST(DelaunayInsertTest, PointsOffTheEnclosingTriangleAreRejected) {
    DelaunayMesh unstarted;
    EXPECT_EQ(unstarted.InsertPoint({0, 0}, 0, 0, 0), kDelaunayRejected);

    DelaunayMesh mesh;
    ASSERT_TRUE(mesh.InitSuperTriangle({0, 4, 10, 0}));  // corners (-15, -8), (25, -8), (5, 22)
    const Vec2 cases[] = {{100, 0}, {5, -8}, {-15, -8}, {5, 22}, {kNaN, 0}, {0, kNaN}, {kInf, 0}, {0, -kInf}};
    for (const Vec2& p : cases) EXPECT_EQ(mesh.InsertPoint(p, 0, 0, 0), kDelaunayRejected) << p.x << " " << p.y;
    EXPECT_EQ(mesh.Vertices().count, 3);
    EXPECT_EQ(mesh.HalfEdges().count, 6);
    EXPECT_EQ(mesh.InsertPoint({5, -7.9}, 0, 0, 0), kDelaunayInTriangle);
}

// --- The Delaunay property --------------------------------------------------

TEST(DelaunayPropertyTest, RandomPointsLeaveEveryCircleEmpty) {
    for (const uint32_t seed : {1u, 2u, 3u}) {
        DelaunayMesh mesh;
        Triangulate(mesh, RandomPoints(1500, seed, 1000.0));
        ExpectConsistent(mesh);
        ExpectNoEdgeToFlip(mesh);
        ExpectEmptyCircles(mesh);
    }
}

// A lattice is full of collinear and co-circular points: many insertions land on
// edges, and every determinant is exact.
TEST(DelaunayPropertyTest, LatticePointsInAnyOrder) {
    std::vector<Vec2> points;
    for (int y = 0; y <= 14; ++y) {
        for (int x = 0; x <= 14; ++x) points.push_back({static_cast<double>(x), static_cast<double>(y)});
    }
    std::shuffle(points.begin(), points.end(), std::mt19937(5));
    DelaunayMesh mesh;
    std::vector<int> results;
    Triangulate(mesh, points, &results);
    EXPECT_GT(std::count(results.begin(), results.end(), kDelaunayOnEdge), 0);
    EXPECT_EQ(std::count(results.begin(), results.end(), kDelaunayInTriangle) +
                  std::count(results.begin(), results.end(), kDelaunayOnEdge),
              static_cast<long>(points.size()));
    EXPECT_EQ(mesh.HalfEdges().count, 6 + 6 * static_cast<int32_t>(points.size()));
    ExpectConsistent(mesh);
    ExpectEmptyCircles(mesh);
    // Every unit square is split into two triangles.
    EXPECT_EQ(InnerTriangles(mesh).size(), 2u * 14 * 14);
}

TEST(DelaunayPropertyTest, InnerTrianglesAndEdgesAgreeWithQhull) {
    const std::vector<Vec2> points = RandomPoints(3000, 99u, 1000.0);
    DelaunayMesh mesh;
    Triangulate(mesh, points);
    const std::set<Triangle> ours = InnerTriangles(mesh);
    const std::set<Triangle> qhull = QhullTriangles(points);
    ASSERT_GT(qhull.size(), 5000u);
    // Every triangle of inserted points is one of Qhull's.
    for (const Triangle& t : ours) EXPECT_TRUE(qhull.count(t)) << t[0] << " " << t[1] << " " << t[2];
    // So is every inner edge: one between two triangles of inserted points.
    std::set<std::pair<int32_t, int32_t>> qhullEdges;
    for (const Triangle& t : qhull) {
        qhullEdges.insert({t[0], t[1]});
        qhullEdges.insert({t[0], t[2]});
        qhullEdges.insert({t[1], t[2]});
    }
    size_t innerEdges = 0;
    for (int32_t e = 0; e < mesh.HalfEdges().count; ++e) {
        const HalfEdge& h = mesh.HalfEdges()[e];
        if (h.origin < 3 || h.origin > h.destination) continue;
        if (mesh.ThirdVertex(e) < 3 || mesh.ThirdVertex(h.twin) < 3) continue;
        ++innerEdges;
        EXPECT_TRUE(qhullEdges.count({h.origin - 3, h.destination - 3})) << h.origin << " " << h.destination;
    }
    EXPECT_GT(innerEdges, 8000u);
    // Qhull's triangles that the mesh lacks are those near the hull whose circle
    // reaches a corner of the enclosing triangle.
    size_t missing = 0;
    for (const Triangle& t : qhull) {
        if (ours.count(t)) continue;
        ++missing;
        Vec2 a = points[t[0]], b = points[t[1]], c = points[t[2]];
        if (SegmentCross(a, b, a, c) < 0) std::swap(b, c);
        bool cornerInside = false;
        for (int32_t k = 0; k < 3; ++k) {
            double bound = 0;
            cornerInside = cornerInside || InCircle(a, b, c, mesh.Point(k), &bound) > bound;
        }
        EXPECT_TRUE(cornerInside) << t[0] << " " << t[1] << " " << t[2];
    }
    EXPECT_LT(missing, 100u);
}

// --- Label edges ------------------------------------------------------------

// The mesh edge o->d of a record, through the values that hold vertex indexes.
std::pair<int32_t, int32_t> RecordEdge(const LabelEdge& r) {
    return {static_cast<int32_t>(r.originValue), static_cast<int32_t>(r.destinationValue)};
}

int32_t FindHalfEdge(const DelaunayMesh& mesh, int32_t o, int32_t d) {
    for (int32_t e = 0; e < mesh.HalfEdges().count; ++e) {
        if (mesh.HalfEdges()[e].origin == o && mesh.HalfEdges()[e].destination == d) return e;
    }
    return -1;
}

std::vector<LabelEdge> CollectLabelEdges(const DelaunayMesh& mesh) {
    DynArray<LabelEdge> out;
    mesh.CollectLabelEdges(out);
    return std::vector<LabelEdge>(out.items, out.items + out.count);
}

struct GuidePoint {
    Vec2 p;
    int32_t labelA;
    int32_t labelB;
};

// Values are the vertex indexes the points get.
void InsertGuides(DelaunayMesh& mesh, const std::vector<GuidePoint>& guides) {
    std::vector<Vec2> points;
    for (const GuidePoint& g : guides) points.push_back(g.p);
    ASSERT_TRUE(mesh.InitSuperTriangle(Bounds(points)));
    for (size_t i = 0; i < guides.size(); ++i) {
        ASSERT_EQ(mesh.InsertPoint(guides[i].p, static_cast<double>(i + 3), guides[i].labelA, guides[i].labelB),
                  kDelaunayInTriangle)
            << i;
    }
}

std::vector<GuidePoint> Arc(int n, double radius, double cy, double from, double to, int32_t label) {
    std::vector<GuidePoint> guide;
    for (int i = 0; i < n; ++i) {
        const double a = from + (to - from) * i / (n - 1);
        guide.push_back({{radius * std::cos(a), cy + radius * std::sin(a)}, label, i == 0 || i == n - 1 ? 1 : 0});
    }
    return guide;
}

TEST(DelaunayLabelTest, MeshWithoutPointsGivesNoRecords) {
    DynArray<LabelEdge> out;
    out.Resize(3);  // whatever the list held is dropped
    DelaunayMesh unstarted;
    unstarted.CollectLabelEdges(out);
    EXPECT_EQ(out.count, 0);

    DelaunayMesh mesh;
    ASSERT_TRUE(mesh.InitSuperTriangle({0, 1, 1, 0}));
    out.Resize(3);
    mesh.CollectLabelEdges(out);
    EXPECT_EQ(out.count, 0);
    ASSERT_EQ(mesh.InsertPoint({0.5, 0.5}, 3, 0, 1), kDelaunayInTriangle);
    mesh.CollectLabelEdges(out);
    EXPECT_EQ(out.count, 0);  // one point has no hull edge
}

// One guide: the walks cross every triangle of the region and stop only at hull
// edges, recorded from inside (the corner's triangle on their left); each
// traversal records every hull edge once except the one it entered by.
TEST(DelaunayLabelTest, SingleGuideGivesItsHullEdgesOncePerTraversal) {
    DelaunayMesh mesh;
    InsertGuides(mesh, Arc(12, 10.0, 0.0, 0.2, 2.9, 4));
    const std::vector<LabelEdge> out = CollectLabelEdges(mesh);

    std::map<std::pair<int32_t, int32_t>, int> seen;
    for (const LabelEdge& r : out) {
        EXPECT_EQ(r.originLabelA, 4);
        EXPECT_EQ(r.destinationLabelA, 4);
        const auto [o, d] = RecordEdge(r);
        const int32_t e = FindHalfEdge(mesh, o, d);
        ASSERT_GE(e, 0);
        EXPECT_LT(mesh.ThirdVertex(e), 3) << o << " " << d;  // the triangle beyond touches a corner
        ++seen[{o, d}];
    }
    const size_t hullEdges = 12;  // the arc's 11 pieces and its chord
    EXPECT_EQ(seen.size(), hullEdges);
    for (const auto& [edge, times] : seen) EXPECT_EQ(times, static_cast<int>(hullEdges - 1));
    EXPECT_EQ(out.size(), hullEdges * (hullEdges - 1));
}

// Two straight guides side by side, offset so that no four points share a circle:
// every triangle spans the gap, so each traversal stops at once at its hull edge;
// the two end edges join points of different guides.
TEST(DelaunayLabelTest, TwoGuidesSideBySide) {
    std::vector<GuidePoint> guides;
    for (int i = 0; i <= 10; ++i) guides.push_back({{static_cast<double>(i), 0}, 0, i == 0 || i == 10});
    for (int i = 0; i <= 10; ++i) guides.push_back({{i + 0.5, 1}, 1, i == 0 || i == 10});
    DelaunayMesh mesh;
    InsertGuides(mesh, guides);
    const std::vector<LabelEdge> out = CollectLabelEdges(mesh);

    EXPECT_EQ(out.size(), 22u);
    std::set<std::pair<int32_t, int32_t>> across;
    for (const LabelEdge& r : out) {
        if (r.originLabelA != r.destinationLabelA) {
            across.insert(RecordEdge(r));
            EXPECT_EQ(r.originLabelB, 1);
            EXPECT_EQ(r.destinationLabelB, 1);
        }
    }
    // Vertices 3 and 14 are the left ends, 13 and 24 the right ends; each record
    // runs with the guides on its left.
    EXPECT_EQ(across, (std::set<std::pair<int32_t, int32_t>>{{14, 3}, {13, 24}}));
}

// Two guides of two points each: every point is an end, so a triangle entered over
// an edge between the guides is crossed; one entered over an edge of one guide is not.
TEST(DelaunayLabelTest, TrianglesBetweenGuideEndsAreCrossed) {
    DelaunayMesh mesh;
    InsertGuides(mesh, {{{0, 0}, 0, 1}, {{0, 2}, 0, 1}, {{3, 0.2}, 1, 1}, {{3, 1.9}, 1, 1}});
    const std::vector<LabelEdge> out = CollectLabelEdges(mesh);
    // Two traversals start on an edge between the guides and cross both triangles,
    // recording the other three hull edges; two start on a guide and stop there.
    EXPECT_EQ(out.size(), 8u);
    const auto across = std::count_if(out.begin(), out.end(),
                                      [](const LabelEdge& r) { return r.originLabelA != r.destinationLabelA; });
    EXPECT_EQ(across, 2);
}

TEST(DelaunayLabelTest, OutputStopsGrowingPastTheLimit) {
    DelaunayMesh mesh;
    InsertGuides(mesh, Arc(150, 100.0, 0.0, 0.0, 3.0, 0));
    const std::vector<LabelEdge> out = CollectLabelEdges(mesh);
    // 150 traversals of 149 records each would give 22,350.
    EXPECT_GE(out.size(), static_cast<size_t>(DelaunayMesh::kLabelEdgeLimit));
    EXPECT_LT(out.size(), static_cast<size_t>(DelaunayMesh::kLabelEdgeLimit) + 150);
}

}  // namespace
