// Point location: a walk through the mesh that turns around one vertex until the
// point lies in the wedge of a triangle, then steps across that triangle's far
// edge when the point lies beyond it. Insertions start it at the point inserted
// last: points come in runs along guides, so the next one is a few triangles
// away, where a walk from a corner of the enclosing triangle crosses about
// sqrt(n) of them.
#include <cstdint>

#include "geometry/delaunay_mesh.h"

namespace {

// p relative to the directed line a->b: positive on its left.
double Side(const Vec2& a, const Vec2& b, const Vec2& p) { return SegmentCross(a, b, a, p); }

}  // namespace

int DelaunayMesh::Locate(int32_t startVertex, const Vec2& p, int32_t* edge) const {
    // In exact arithmetic the walk ends long before this; rounding in the side
    // tests must not turn a nearly degenerate configuration into an endless walk.
    int64_t budget = 4 * static_cast<int64_t>(halfEdges_.count) + 64;
    int32_t c = vertices_[startVertex].outgoing;
    for (;;) {
        const Vec2 po = Point(halfEdges_[c].origin);
        double h = Side(po, Point(halfEdges_[c].destination), p);
        if (h < 0) {
            // Turn clockwise until p is strictly on the left.
            do {
                c = halfEdges_[c].prev;
                h = Side(po, Point(halfEdges_[c].destination), p);
                if (--budget < 0) return kDelaunayRejected;
            } while (!(h > 0));
        }
        // Turn counter-clockwise while p stays on the left of the next edge or on
        // it. After a clockwise turn this catches a p on the edge just passed (or
        // equal to its end), which would otherwise count as inside the triangle.
        for (;;) {
            const int32_t k = halfEdges_[c].next;
            const double hk = Side(po, Point(halfEdges_[k].destination), p);
            if (hk < 0) break;
            c = k;
            h = hk;
            if (--budget < 0) return kDelaunayRejected;
        }
        const int32_t o = halfEdges_[c].origin;
        const int32_t d = halfEdges_[c].destination;
        if (h != 0) {
            // p is in the wedge of the triangle (o, d, t) at o: inside it, on its
            // far edge d-t, or beyond that edge.
            const int32_t dt = halfEdges_[halfEdges_[c].twin].prev;
            const double a = Side(Point(d), Point(halfEdges_[dt].destination), p);
            if (a > 0) {
                *edge = c;
                return kDelaunayInTriangle;
            }
            c = dt;
            if (a == 0) {
                *edge = c;
                return kDelaunayOnEdge;
            }
        } else {
            // p is on the line through o and d.
            const double s = SegmentDot(p, Point(d), p, Point(o));
            if (s == 0) {
                *edge = c;
                return kDelaunayDuplicate;
            }
            if (s < 0) {
                *edge = c;
                return kDelaunayOnEdge;
            }
            c = halfEdges_[halfEdges_[c].twin].next;
        }
        if (--budget < 0) return kDelaunayRejected;
    }
}

// Which edge of the containing triangle the walk ends on (or which side of an
// edge under p) depends on where it starts, but not what the insertion makes of
// it: the new point is joined to the same corners and the same outer edges are
// tested, each flip decided on the same four points, the tests of different
// outer edges touching disjoint parts of the mesh. So the mesh holds the same
// triangles whichever vertex the walk starts from (only a point within rounding
// of an edge could be placed on one side by one walk and on the other by
// another); the half-edges are numbered differently.
int DelaunayMesh::LocateFromLastPoint(const Vec2& p, int32_t* edge) const {
    const int32_t last = vertices_.count - 1;
    if (last < 3) return Locate(0, p, edge);
    const Vec2 start = Point(last);
    if (start.x == p.x && start.y == p.y) {
        *edge = vertices_[last].outgoing;
        return kDelaunayDuplicate;
    }
    const int found = Locate(last, p, edge);
    // Rounding can stall a walk where the one from the corner goes through.
    return found == kDelaunayRejected ? Locate(0, p, edge) : found;
}
