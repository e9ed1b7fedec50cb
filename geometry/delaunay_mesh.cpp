// Starting a mesh and inserting points: the enclosing triangle, the splits of a
// triangle into three and of the two triangles beside an edge into four.
#include "geometry/delaunay_mesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <new>

namespace {

// The smallest half-size of the enclosing triangle, relative to the magnitude of
// its centre, so that a zero-size rectangle still gets corners that differ.
constexpr double kMinRelativeSize = 0x1p-20;
constexpr int32_t kInitialReserve = 16;

bool IsUsableCoordinate(double v) { return std::isfinite(v) && std::fabs(v) <= DelaunayMesh::kMaxCoordinate; }

bool IsUsablePoint(const Vec2& p) { return IsUsableCoordinate(p.x) && IsUsableCoordinate(p.y); }

double Orientation(const Vec2& a, const Vec2& b, const Vec2& p) { return SegmentCross(a, b, a, p); }

// Grows a by the array's own rule (4, then doubling) until n more elements fit
// without a further allocation.
template <class T>
void MakeRoom(DynArray<T>& a, int32_t n) {
    assert(a.count <= std::numeric_limits<int32_t>::max() - n);
    int32_t capacity = a.capacity;
    while (capacity - a.count < n) {
        if (capacity > std::numeric_limits<int32_t>::max() / 2) throw std::bad_alloc();
        capacity = capacity == 0 ? 4 : 2 * capacity;
    }
    if (capacity != a.capacity) a.Grow(capacity);
}

template <class T>
void ReserveAtLeast(DynArray<T>& a, int32_t n) {
    if (a.capacity < n) a.Grow(n);
}

}  // namespace

bool DelaunayMesh::InitSuperTriangle(const Rect& r) {
    if (!(r.left <= r.right && r.bottom <= r.top)) return false;  // empty, or a side is NaN
    const double cx = (r.left + r.right) / 2;
    const double cy = (r.top + r.bottom) / 2;
    const double minSize = kMinRelativeSize * std::max({1.0, std::fabs(cx), std::fabs(cy)});
    const double m = std::max({r.top - r.bottom, r.right - r.left, minSize});
    return Reset({cx - 2 * m, cy - m}, {cx + 2 * m, cy - m}, {cx, cy + 2 * m});
}

bool DelaunayMesh::Reset(const Vec2& a, const Vec2& b, const Vec2& c) {
    if (!IsUsablePoint(a) || !IsUsablePoint(b) || !IsUsablePoint(c)) return false;
    if (!(Orientation(a, b, c) > 0)) return false;
    ReserveAtLeast(vertices_, kInitialReserve);
    ReserveAtLeast(halfEdges_, kInitialReserve);
    vertices_.count = 0;
    halfEdges_.count = 0;
    vertices_.Append({a.x, a.y, 0.0, -1, 0, 3});
    vertices_.Append({b.x, b.y, 0.0, -1, 0, 4});
    vertices_.Append({c.x, c.y, 0.0, -1, 0, 5});
    // Outer side, then inner side; each vertex has two half-edges, so next and
    // previous around it are the same.
    AddHalfEdge(0, 2, 5, 3, 3);
    AddHalfEdge(2, 1, 4, 5, 5);
    AddHalfEdge(1, 0, 3, 4, 4);
    AddHalfEdge(0, 1, 2, 0, 0);
    AddHalfEdge(1, 2, 1, 2, 2);
    AddHalfEdge(2, 0, 0, 1, 1);
    return true;
}

int32_t DelaunayMesh::AddHalfEdge(int32_t origin, int32_t destination, int32_t twin, int32_t next, int32_t prev) {
    halfEdges_.Append({origin, destination, twin, next, prev});
    return halfEdges_.count - 1;
}

int32_t DelaunayMesh::AddVertex(const Vec2& p, double value, int32_t labelA, int32_t labelB) {
    vertices_.Append({p.x, p.y, value, labelA, labelB, -1});
    return vertices_.count - 1;
}

bool DelaunayMesh::StrictlyInsideEnclosingTriangle(const Vec2& p) const {
    const Vec2 a = Point(0);
    const Vec2 b = Point(1);
    const Vec2 c = Point(2);
    return Orientation(a, b, p) > 0 && Orientation(b, c, p) > 0 && Orientation(c, a, p) > 0;
}

int DelaunayMesh::InsertPoint(const Vec2& p, double value, int32_t labelA, int32_t labelB) {
    if (vertices_.count < 3) return kDelaunayRejected;
    if (!IsUsablePoint(p) || !StrictlyInsideEnclosingTriangle(p)) return kDelaunayRejected;
    // Indexes are int32: six more half-edges must still be addressable.
    if (halfEdges_.count > std::numeric_limits<int32_t>::max() - 6) return kDelaunayRejected;
    int32_t c = -1;
    const int found = LocateFromLastPoint(p, &c);
    if (found != kDelaunayInTriangle && found != kDelaunayOnEdge) return found;
    // Room for the six half-edges first, so that a failed allocation leaves the
    // mesh as it was.
    MakeRoom(halfEdges_, 6);
    const int32_t q = AddVertex(p, value, labelA, labelB);
    if (found == kDelaunayInTriangle) {
        SplitTriangle(c, q);
    } else {
        SplitEdge(c, q);
    }
    return found;
}

void DelaunayMesh::LinkAfter(int32_t a, int32_t e) {
    const int32_t b = halfEdges_[a].next;
    halfEdges_[e].prev = a;
    halfEdges_[e].next = b;
    halfEdges_[a].next = e;
    halfEdges_[b].prev = e;
}

void DelaunayMesh::Unlink(int32_t e) {
    const int32_t a = halfEdges_[e].prev;
    const int32_t b = halfEdges_[e].next;
    halfEdges_[a].next = b;
    halfEdges_[b].prev = a;
}

// q inside the triangle (o, d, e) left of c = o->d.
void DelaunayMesh::SplitTriangle(int32_t c, int32_t q) {
    const int32_t o = halfEdges_[c].origin;
    const int32_t d = halfEdges_[c].destination;
    const int32_t oe = halfEdges_[c].next;
    const int32_t e = halfEdges_[oe].destination;
    const int32_t de = halfEdges_[halfEdges_[c].twin].prev;
    const int32_t eo = halfEdges_[oe].twin;
    const int32_t n = halfEdges_.count;
    assert(halfEdges_[de].destination == e && halfEdges_[eo].destination == o);

    // Around q, counter-clockwise: n (to o), n + 2 (to d), n + 4 (to e).
    AddHalfEdge(q, o, n + 1, n + 2, n + 4);
    AddHalfEdge(o, q, n, -1, -1);
    AddHalfEdge(q, d, n + 3, n + 4, n);
    AddHalfEdge(d, q, n + 2, -1, -1);
    AddHalfEdge(q, e, n + 5, n, n + 2);
    AddHalfEdge(e, q, n + 4, -1, -1);
    LinkAfter(c, n + 1);
    LinkAfter(de, n + 3);
    LinkAfter(eo, n + 5);
    vertices_[q].outgoing = n;

    Legalize(c);
    Legalize(de);
    Legalize(eo);
}

// q strictly inside the edge c = o->d, between the triangles (o, d, e) on its
// left and (d, o, l) on its right.
void DelaunayMesh::SplitEdge(int32_t c, int32_t q) {
    const int32_t o = halfEdges_[c].origin;
    const int32_t d = halfEdges_[c].destination;
    const int32_t ct = halfEdges_[c].twin;
    const int32_t oe = halfEdges_[c].next;
    const int32_t e = halfEdges_[oe].destination;
    const int32_t eo = halfEdges_[oe].twin;
    const int32_t de = halfEdges_[ct].prev;
    const int32_t dl = halfEdges_[ct].next;
    const int32_t l = halfEdges_[dl].destination;
    const int32_t ld = halfEdges_[dl].twin;
    const int32_t ol = halfEdges_[c].prev;
    const int32_t n = halfEdges_.count;
    assert(halfEdges_[de].destination == e && halfEdges_[ol].destination == l);

    // Around q, counter-clockwise: n (to d), n + 2 (to e), ct (to o), n + 4 (to l).
    // d->q takes the place of d->o in the rotation around d.
    AddHalfEdge(q, d, n + 1, n + 2, n + 4);
    AddHalfEdge(d, q, n, dl, de);
    AddHalfEdge(q, e, n + 3, ct, n);
    AddHalfEdge(e, q, n + 2, -1, -1);
    AddHalfEdge(q, l, n + 5, n, ct);
    AddHalfEdge(l, q, n + 4, -1, -1);
    halfEdges_[de].next = n + 1;
    halfEdges_[dl].prev = n + 1;
    halfEdges_[c].destination = q;
    halfEdges_[ct] = {q, o, c, n + 4, n + 2};
    LinkAfter(eo, n + 3);
    LinkAfter(ld, n + 5);
    if (vertices_[d].outgoing == ct) vertices_[d].outgoing = n + 1;
    vertices_[q].outgoing = n;

    Legalize(de);
    Legalize(eo);
    Legalize(ol);
    Legalize(ld);
}
