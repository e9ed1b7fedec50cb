// Lawson flips after an insertion: an edge whose two opposite angles add up to
// more than a half turn is replaced by the other diagonal of its quadrilateral.
#include <cstdint>

#include "geometry/delaunay_mesh.h"

void DelaunayMesh::Legalize(int32_t e) {
    // Depth first, as a recursion would go: after a flip the edge v->h is settled
    // completely before h->o. The stack keeps long flip chains off the call stack.
    legalizeStack_.count = 0;
    legalizeStack_.Push(e);
    while (legalizeStack_.count > 0) {
        const int32_t q = legalizeStack_.Pop();
        int32_t first = -1;
        int32_t second = -1;
        if (FlipIfIllegal(q, &first, &second)) {
            legalizeStack_.Push(second);
            legalizeStack_.Push(first);
        }
    }
}

// e = v->o with the new point p on its left and the far vertex h on its right.
bool DelaunayMesh::FlipIfIllegal(int32_t e, int32_t* first, int32_t* second) {
    const int32_t t = halfEdges_[e].twin;
    if (e <= 2 || t <= 2) return false;  // the enclosing triangle's sides stay
    const int32_t v = halfEdges_[e].origin;
    const int32_t o = halfEdges_[e].destination;
    const int32_t op = halfEdges_[t].prev;
    const int32_t vh = halfEdges_[e].prev;
    const int32_t p = halfEdges_[op].destination;
    const int32_t h = halfEdges_[vh].destination;

    const Vec2 pv = Point(v);
    const Vec2 po = Point(o);
    const Vec2 pp = Point(p);
    const Vec2 ph = Point(h);
    const double dotP = SegmentDot(pp, po, pp, pv);
    const double crossP = SegmentCross(pp, pv, pp, po);
    const double dotH = SegmentDot(ph, pv, ph, po);
    const double crossH = SegmentCross(ph, po, ph, pv);
    if (dotP * crossH + crossP * dotH >= 0) return false;

    // Around p: p->v, then the new p->h, then p->o; around h: h->o, h->p, h->v.
    const int32_t pToV = halfEdges_[halfEdges_[e].next].twin;
    const int32_t hToO = halfEdges_[halfEdges_[t].next].twin;
    Unlink(e);
    Unlink(t);
    if (vertices_[v].outgoing == e) vertices_[v].outgoing = vh;
    if (vertices_[o].outgoing == t) vertices_[o].outgoing = op;
    halfEdges_[e].origin = p;
    halfEdges_[e].destination = h;
    halfEdges_[t].origin = h;
    halfEdges_[t].destination = p;
    LinkAfter(pToV, e);
    LinkAfter(hToO, t);
    *first = vh;
    *second = hToO;
    return true;
}
