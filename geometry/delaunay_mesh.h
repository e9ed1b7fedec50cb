// Incremental Delaunay triangulation in the plane over half-edges, with a value
// and two labels on every point, and the extraction of the edges where a walk
// from the hull leaves the region of one label.
//
// Vertices 0, 1 and 2 are the corners of an enclosing triangle; every inserted
// point gets index 3 or higher. Half-edges 0, 1, 2 are the enclosing triangle's
// outer side (0->2, 2->1, 1->0), 3, 4, 5 its inner side (0->1, 1->2, 2->0); these
// six are never flipped. Around every vertex the half-edges that leave it are
// linked counter-clockwise (next) and clockwise (previous), y pointing up; the
// triangle to the left of o->d is (o, d, t) with t the destination of next(o->d).
#pragma once

#include <cstdint>

#include "document/dyn_array.h"
#include "geometry/rect.h"
#include "geometry/vec2.h"

struct DelaunayVertex {
    double x;
    double y;
    double value;
    int32_t labelA;
    int32_t labelB;
    int32_t outgoing;  // one half-edge that leaves this vertex
};

struct HalfEdge {
    int32_t origin;
    int32_t destination;
    int32_t twin;
    int32_t next;  // next half-edge leaving the origin, counter-clockwise
    int32_t prev;  // next half-edge leaving the origin, clockwise
};

// One mesh edge where a label walk stopped, seen from the walked side.
struct LabelEdge {
    double originValue;
    double destinationValue;
    int32_t originLabelA;
    int32_t destinationLabelA;
    int32_t originLabelB;
    int32_t destinationLabelB;
};

// Results of DelaunayMesh::InsertPoint and DelaunayMesh::Locate.
enum : int {
    // Not inserted: no mesh was started, the point is not a finite point strictly
    // inside the enclosing triangle, or the walk could not place it.
    kDelaunayRejected = 0,
    kDelaunayInTriangle = 1,
    kDelaunayOnEdge = 2,
    kDelaunayDuplicate = 3,  // equal to an existing vertex; nothing inserted
};

class DelaunayMesh {
public:
    // Extraction stops adding work once the output holds this many records.
    static constexpr int32_t kLabelEdgeLimit = 10000;

    DelaunayMesh() = default;
    ~DelaunayMesh() = default;
    DelaunayMesh(const DelaunayMesh&) = delete;
    DelaunayMesh& operator=(const DelaunayMesh&) = delete;

    // Coordinates of the enclosing triangle stay within this magnitude, so that the
    // fourth-degree terms of the flip test cannot overflow.
    static constexpr double kMaxCoordinate = 1e70;

    // Starts a new mesh whose enclosing triangle holds r strictly inside: centre c
    // of r, m its larger side, corners (cx - 2m, cy - m), (cx + 2m, cy - m),
    // (cx, cy + 2m). A zero-size r gets a small positive m so that the corners stay
    // apart. False, with the mesh left as it was, when r is empty (left > right or
    // bottom > top) or a corner is not finite or beyond kMaxCoordinate.
    bool InitSuperTriangle(const Rect& r);
    // Empties the mesh and builds the enclosing triangle a, b, c. False, with the
    // mesh left as it was, unless a, b, c turn strictly counter-clockwise and every
    // coordinate is finite and within kMaxCoordinate.
    bool Reset(const Vec2& a, const Vec2& b, const Vec2& c);
    // One of the results above. A point equal to an existing vertex is not inserted
    // and its value and labels are dropped.
    int InsertPoint(const Vec2& p, double value, int32_t labelA, int32_t labelB);
    // Empties out and fills it with the edges where label walks from the hull stop;
    // an empty mesh gives an empty list.
    void CollectLabelEdges(DynArray<LabelEdge>& out) const;
    // Appends a half-edge and answers its index.
    int32_t AddHalfEdge(int32_t origin, int32_t destination, int32_t twin, int32_t next, int32_t prev);

    const DynArray<DelaunayVertex>& Vertices() const { return vertices_; }
    const DynArray<HalfEdge>& HalfEdges() const { return halfEdges_; }
    Vec2 Point(int32_t v) const { return {vertices_[v].x, vertices_[v].y}; }
    // The third vertex of the triangle to the left of half-edge e.
    int32_t ThirdVertex(int32_t e) const { return halfEdges_[halfEdges_[e].next].destination; }

private:
    // One of the results above, with *edge the half-edge that has p on its left
    // (in triangle) or under it (on edge).
    int Locate(int32_t startVertex, const Vec2& p, int32_t* edge) const;
    // Locate from the point inserted last (from corner 0 in an empty mesh, and
    // again from there if that walk stalls); p equal to that point is a duplicate.
    int LocateFromLastPoint(const Vec2& p, int32_t* edge) const;
    bool StrictlyInsideEnclosingTriangle(const Vec2& p) const;
    int32_t AddVertex(const Vec2& p, double value, int32_t labelA, int32_t labelB);
    void SplitTriangle(int32_t c, int32_t q);
    void SplitEdge(int32_t c, int32_t q);
    // Links e into the rotation of its origin right after (counter-clockwise of) a.
    void LinkAfter(int32_t a, int32_t e);
    // Takes e out of the rotation of its origin.
    void Unlink(int32_t e);
    // Restores the Delaunay property around e, whose left triangle holds the new
    // point, flipping edges as far as needed.
    void Legalize(int32_t e);
    // True when the edge of e failed the angle test and was flipped; *first and
    // *second are then the two edges to test next, in this order.
    bool FlipIfIllegal(int32_t e, int32_t* first, int32_t* second);
    // One walk from the hull edge start; marks holds, for every half-edge, the
    // number of the last traversal that entered the triangle on its left.
    void TraverseLabels(int32_t start, int32_t traversal, IntArray& marks, DynArray<LabelEdge>& out) const;

    // Declared in this order so that the half-edges are freed before the vertices.
    DynArray<DelaunayVertex> vertices_;
    DynArray<HalfEdge> halfEdges_;
    IntArray legalizeStack_;  // scratch of Legalize, kept between insertions
};
