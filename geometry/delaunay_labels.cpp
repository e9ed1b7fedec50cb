// Label edges: walks into the mesh from every hull edge of the inserted points,
// across triangles that belong to one label region, recording the edges where a
// walk has to stop.
#include <cstdint>

#include "geometry/delaunay_mesh.h"

namespace {

constexpr int32_t kTraversalStackStart = 16;

}  // namespace

void DelaunayMesh::CollectLabelEdges(DynArray<LabelEdge>& out) const {
    out.count = 0;
    // Without an inserted point the hull walk would circle the first corner for
    // ever looking for one.
    if (vertices_.count <= 3) return;
    // A triangle is marked entered by writing the traversal's number on its three
    // half-edges; every traversal starts afresh.
    IntArray marks;
    marks.Resize(halfEdges_.count);
    for (int32_t i = 0; i < marks.count; ++i) marks[i] = -1;
    int32_t traversal = 0;
    int32_t a = 0;
    for (;;) {
        // Clockwise around the current corner to the next inserted neighbour D.
        int32_t e;
        do {
            e = a;
            a = halfEdges_[e].prev;
        } while (halfEdges_[e].destination < 3);
        const int32_t s = halfEdges_[halfEdges_[e].twin].next;
        const int32_t x = halfEdges_[s].destination;
        if (x >= 3) {
            // s = D->x is a hull edge with the inserted points on its left.
            TraverseLabels(s, traversal++, marks, out);
            if (out.count >= kLabelEdgeLimit) return;
        } else if (x == 0) {
            return;  // back at the first corner: the hull is done
        } else {
            a = halfEdges_[s].twin;  // go on around corner x
        }
    }
}

void DelaunayMesh::TraverseLabels(int32_t start, int32_t traversal, IntArray& marks,
                                  DynArray<LabelEdge>& out) const {
    IntArray stack;
    stack.Grow(kTraversalStackStart);
    stack.Push(start);
    while (stack.count > 0) {
        const int32_t q = stack.Pop();
        if (marks[q] == traversal) continue;  // its triangle was entered already
        const HalfEdge& edge = halfEdges_[q];
        const DelaunayVertex& vo = vertices_[edge.origin];
        const DelaunayVertex& vd = vertices_[edge.destination];
        const DelaunayVertex& vt = vertices_[ThirdVertex(q)];
        const bool oneRegion = vo.labelA == vd.labelA && vd.labelA == vt.labelA;
        const bool bridged = vo.labelA != vd.labelA && vo.labelB != 0 && vd.labelB != 0 && vt.labelB != 0;
        if (!oneRegion && !bridged) {
            out.Append({vo.value, vd.value, vo.labelA, vd.labelA, vo.labelB, vd.labelB});
            continue;
        }
        if (out.count >= kLabelEdgeLimit) return;
        const int32_t ot = edge.next;
        const int32_t to = halfEdges_[ot].twin;
        marks[q] = traversal;
        marks[halfEdges_[edge.twin].prev] = traversal;  // d->t
        marks[to] = traversal;
        stack.Push(halfEdges_[to].next);  // t->d
        stack.Push(ot);
    }
}
