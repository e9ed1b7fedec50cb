// Filling polygons into pixel grids: host paths flattened through an
// art-to-pixel matrix, closed lists of Beziers, and rings of points already in
// pixel space. Curves are flattened to about one output pixel, each ring is cut
// into y-monotone chains, and the clip is scanned row by row; every filled run
// of pixels goes to a span writer.
//
// Pixel (c, r) is filled when the point (c, r) lies inside; points on an edge
// count as inside. An edge from (x0, y0) to (x1, y1) with y0 < y1 crosses row r
// when y0 < r <= y1.
//
// One object serves the whole module (shell/module_objects.h); its arrays grow
// and are kept from fill to fill. Host's thread only; one fill at a time.
#pragma once

#include <cstdint>

#include "document/dyn_array.h"
#include "geometry/bezier.h"
#include "geometry/matrix.h"
#include "geometry/rect.h"
#include "geometry/vec2.h"
#include "sdk/host_types.h"

// Fill rules, evaluated on the running sum of the winding steps of the crossings
// left of a point. Any other code fills where the sum is exactly -1.
constexpr int32_t kFillOutside = 0;  // the sum is 0: everything outside the polygon
constexpr int32_t kFillNonZero = 1;
constexpr int32_t kFillEvenOdd = 2;

// Whether a point whose winding sum is `sum` is filled under `rule`.
bool FillRuleCovers(int32_t rule, int32_t sum);

// The rule filled host art is filled with: even-odd when its path style's
// even-odd flag is set, else non-zero.
inline int32_t FillRuleOf(const HostPathStyle& style) { return style.evenOdd != 0 ? kFillEvenOdd : kFillNonZero; }

// Reads the art's path style (AI Path Style Suite) and answers its fill rule.
// Answers 0 or the host's code, leaving rule unchanged on failure.
HostErr ReadFillRule(HostArt art, int32_t& rule);

// Where a ring's edge crosses the current row.
struct ScanCrossing {
    double x;
    int32_t step;   // +1 where the ring runs down the rows, -1 where it runs up
    int32_t chain;  // the chain that crosses
};

// A run of the point list along which y never decreases when walked from first
// to last by step (+1, -1, or 0 for a ring whose points all share one y).
// current is the walk position; rank is the place of the chain's crossing in
// the last sorted row it crossed, -1 before it has crossed one.
struct MonotoneChain {
    int32_t first;
    int32_t last;
    int32_t step;
    int32_t current;
    int32_t rank;
};

// Writes the columns start..end (both included) of a row; start > end writes nothing.
using SpanWriter = void (*)(void* record, int32_t row, int32_t start, int32_t end);

struct ByteSpanTarget {
    uint8_t* pixels;
    int32_t stride;  // bytes per row
    uint8_t value;
};
// record is a ByteSpanTarget: pixels[row x stride + c] = value.
void WriteByteSpan(void* record, int32_t row, int32_t start, int32_t end);

struct ValueTagSpanTarget {
    float* values;
    uint16_t* tags;
    int32_t stride;  // elements per row of both grids
    float value;
    uint16_t tag;
};
// record is a ValueTagSpanTarget: values[i] = value, tags[i] = tag, i = row x stride + c.
void WriteValueTagSpan(void* record, int32_t row, int32_t start, int32_t end);

// Every fill replaces what the previous one loaded, takes the clip by value
// (columns left .. right - 1, rows top .. bottom - 1) and writes only inside it.
// Answers 0 unless noted. A fill into a null grid, or whose input is not finite
// (matrix, points or control points, also after the matrix), answers
// kHostErrBadParam ('PARM'). A ring that does not end where it starts is closed
// by a straight edge. Arrays that cannot grow throw std::bad_alloc.
class ScanConverter {
public:
    // A path (type 2), or every path under a group or compound path, through the
    // matrix. Groups below are entered; other art below (compound paths inside
    // groups too) is skipped. On a host error or geometry that is not finite the
    // paths read completely before it are filled and the code is answered.
    HostErr FillArtValueTag(HostArt art, int16_t type, const Matrix& matrix, float* values, uint16_t* tags,
                            int32_t stride, IntRect clip, int32_t rule, float value, uint16_t tag);
    // The spans FillArtValueTag writes, in the same order, handed to `writer`
    // with `record` instead (same failures; a null writer answers
    // kHostErrBadParam), so that a caller can keep them and write them later.
    HostErr FillArtSpans(HostArt art, int16_t type, const Matrix& matrix, IntRect clip, int32_t rule,
                         SpanWriter writer, void* record);
    // The same into a byte grid, except that a failure while loading the art is
    // answered without filling anything.
    HostErr FillArtBytes(HostArt art, int16_t type, const Matrix& matrix, uint8_t* pixels, int32_t stride, IntRect clip,
                         int32_t rule, uint8_t value);

    // One ring made of the list, through the matrix; the list is to end where it
    // starts.
    HostErr FillBeziers(const BezierArray& list, const Matrix& matrix, uint8_t* pixels, int32_t stride, IntRect clip,
                        int32_t rule, uint8_t value);
    // One ring of pixel points: a in order, then b in reverse order, closed back
    // to a's first point.
    HostErr FillBand(const Vec2Array& a, const Vec2Array& b, uint8_t* pixels, int32_t stride, IntRect clip,
                     int32_t rule, uint8_t value);
    // Rings of pixel points: [0, e0), [e0, e1), ... for ring ends {e0, e1, ...},
    // or one ring of all points without them. Each ring is to repeat its first
    // point at its end. Ends that decrease or pass the point count answer
    // kHostErrBadParam.
    HostErr FillPolygons(const Vec2Array& points, const IntArray* ringEnds, uint8_t* pixels, int32_t stride,
                         IntRect clip, int32_t rule, uint8_t value);
    // The spans FillPolygons writes, handed to `writer` with `record`.
    HostErr FillPolygonSpans(const Vec2Array& points, const IntArray* ringEnds, IntRect clip, int32_t rule,
                             SpanWriter writer, void* record);

private:
    // Loading (scan_converter.cpp, scan_converter_art.cpp).
    HostErr Reset(const Matrix& matrix, IntRect clip);
    HostErr LoadArt(HostArt art, int16_t type, const Matrix& matrix, IntRect clip, bool narrow);
    HostErr LoadBeziers(const BezierArray& list, const Matrix& matrix, IntRect clip, bool narrow);
    HostErr AddPath(HostArt path);
    HostErr AddArtTree(HostArt container);
    void ReservePoints(int64_t more);
    HostErr AddPixelPoints(const Vec2* first, int32_t count, int32_t step);
    void EndRing(int32_t first);

    // Flattening (scan_converter_flatten.cpp).
    HostErr AddBezier(const Bezier& b);
    HostErr AddPoint(const Vec2& p, bool unique);
    bool OutsideClip(const Bezier& b) const;

    // Scanning (scan_converter_scan.cpp).
    void BuildChains(int32_t first, int32_t end);
    void ClipRowsToChains();
    void Scan(void* record, int32_t rule, SpanWriter writer);
    void FindCrossings(int32_t row);
    void SortCrossings();
    void ReplaySelection();
    void WriteRow(int32_t row, int32_t rule, void* record, SpanWriter writer);

    DynArray<ScanCrossing> m_crossings;  // of the current row
    Vec2Array m_points;                  // the flattened rings, in pixels
    BezierArray m_splitStack;            // pieces waiting to be flattened
    DynArray<MonotoneChain> m_chains;
    Matrix m_matrix = {};  // input to pixels
    // The matrix's largest stretch: a length l of the input is at most l x scale
    // pixels long. Flattening halves a piece until its chord is 1 / scale.
    double m_scale = 0.0;
    IntRect m_clip = {};
    DynArray<int32_t> m_splitDepths;  // halvings of each waiting piece
    DynArray<HostArt> m_pendingArt;   // next art to visit at each level of a tree
    // Sorting the crossings (scan_converter_scan.cpp).
    IntArray m_order;                 // crossings in sorted order
    IntArray m_slots;                 // crossings by their chain's rank; the selection's places
    DynArray<ScanCrossing> m_sorted;  // the row's crossings sorted
    int32_t m_previousCrossings = 0;  // crossings of the last row that had any
};
