// The path cutter: trims stroked line art by closed cutting shapes. A path or
// compound path whose whole name is "M" keeps what lies inside it, one named
// "X" keeps what lies outside. The cutter collects the shapes once as monotone
// pieces, then cuts any number of paths: where a path crosses a shape its
// stretches are kept or dropped, the kept sets of all shapes are intersected,
// and every kept stretch is written into a new path art whose cap token marks
// the cut ends.
//
// Every operation works on the host's thread, inside the message being handled,
// with the suites held (shell/suites.h).
#pragma once

#include <cstdint>

#include "document/dyn_array.h"
#include "geometry/monotone_bezier.h"
#include "sdk/host_types.h"

struct MarkList;

// The monotone pieces of every segment of every cutting shape.
using MonotoneBezierArray = DynArray<MonotoneBezier>;

// One cutting shape: its pieces [firstPiece, endPiece) and how it cuts.
struct CutterShapeEntry {
    int32_t firstPiece;
    int32_t endPiece;
    int32_t fillRule;      // 1 even-odd, 0 non-zero: the shape's own even-odd flag
    int32_t inverted;      // 1 for "X" (keep the outside), 0 for "M"
    int32_t roundCutEnds;  // 1 when the shape is stroked with round caps
};
using CutterShapeArray = DynArray<CutterShapeEntry>;

// What ClassifyCutterShape answers.
constexpr int32_t kCutterShapeX = 0;
constexpr int32_t kCutterShapeM = 1;
constexpr int32_t kNotCutterShape = 2;

// What PathCutter::CutPath made of a path.
constexpr int32_t kCutNothingKept = 0;   // no art made
constexpr int32_t kCutWholeKept = 1;     // no art made: the caller copies the path itself
constexpr int32_t kCutStretchesMade = 2; // a new path art for every kept stretch

// Cut ends of shapes stroked with round caps get a round cap of this length.
constexpr int32_t kRoundCutCapLength = 2;

// The end position N of the cut positions (segment index + t) along the path:
// its anchor count less one when it is open, its anchor count when closed.
// Answers 0 or the failing host code.
HostErr PathCutEnd(HostArt path, int32_t& end);

// kCutterShapeX when the art's whole name is "X", kCutterShapeM when it is "M",
// kNotCutterShape otherwise or when the name cannot be read.
int32_t ClassifyCutterShape(HostArt art);

// Zero it before use ({}), fill it with CollectShapes, cut with it, destroy it.
// The shape entries are freed before the pieces.
struct PathCutter {
    MonotoneBezierArray pieces;
    CutterShapeArray shapes;

    // Adds the cutting shapes among the arts: visible paths and compound paths
    // named "M" or "X". Host errors of the queries are ignored; an art whose
    // type or name cannot be read is not a shape. Nothing happens for a count
    // <= 0. Growing the arrays may throw std::bad_alloc.
    void CollectShapes(const HostArt* arts, int32_t count);
    // Appends the monotone pieces of every segment of the path. With the close
    // flag set an open path is closed by a straight segment from its last
    // anchor to its first; without it an open path gives its own segments
    // only. A segment that cannot be read is left out.
    void AddPathShapes(HostArt path, int32_t closeFlag);
    // AddPathShapes for every path below the group or compound path, first to
    // last, entering groups and compound paths; hidden children count too.
    void AddGroupShapes(HostArt container, int32_t closeFlag);

    // Cuts the art tree into new path arts placed by (placement, reference):
    // stroked paths and compound paths of non-zero stroke width are cut with
    // their style without fill; a path kept whole is duplicated with its own
    // style. Groups and the result groups of plug-in art are walked; the first
    // non-zero host code ends the walk and is answered.
    HostErr CutArt(HostArt art, int16_t placement, HostArt reference);
    // Cuts every member path of the compound path (and of groups inside it)
    // with the given style; a member kept whole is duplicated and given the
    // style too. The first non-zero host code is answered.
    HostErr CutCompoundPath(HostArt compound, const HostPathStyle& style, int16_t placement, HostArt reference);
    // Cuts one path: kind is one of kCutNothingKept, kCutWholeKept,
    // kCutStretchesMade. With no shapes collected nothing is kept. A path with
    // no segment has nothing to cut and is kept whole. A closed path whose kept
    // stretches include its start and its end gives one art joined at the
    // start point. Answers 0 or the first failing host code; the art of a
    // stretch that could not be written is disposed of.
    HostErr CutPath(HostArt path, const HostPathStyle& style, int16_t placement, HostArt reference, int32_t& kind);
    // Fills the list with the stretches of the path kept by one shape: start
    // marks (inside 1) and end marks (inside 0) alternating, in order; extra is
    // the shape's round-cut-ends value at its crossings, 0 at the path's own
    // start and end. An empty list keeps nothing. Answers 0 or the failing
    // host code; a path without segments answers kErrSegmentCount with the
    // list empty.
    HostErr FindShapeCrossings(HostArt path, const CutterShapeEntry& shape, MarkList& list) const;
};
