// The output sink of the spiro renderer: callbacks that take the curve as a
// start point, lines and cubics, and a knot callback after every segment. The
// path sink made by CreatePathSink appends anchors to path art and records, for
// every knot, the index of the anchor that holds it (the knot map).
#pragma once

#include <cstdint>

#include "geometry/spiro_knot.h"
#include "sdk/host_types.h"

// A coordinate given to the sink is not finite; nothing more is written.
constexpr HostErr kErrSpiroCoordinate = HostFourCC('!', 's', 'p', 'n');

// At most this many knots get a map entry.
constexpr int kSpiroMaxMapEntries = 256;

// The map entry of a knot whose anchor was not recorded: past the entry limit,
// or after the writing stopped on an error.
constexpr int16_t kSpiroNoAnchor = -1;

struct SpiroPathSink {
    using BeginFn = void (*)(SpiroPathSink& sink, double x, double y);
    using LineFn = void (*)(SpiroPathSink& sink, double x, double y);
    using QuadraticFn = void (*)(SpiroPathSink& sink, double x1, double y1, double x2, double y2);
    using CubicFn = void (*)(SpiroPathSink& sink, double x1, double y1, double x2, double y2, double x3,
                             double y3);
    using KnotFn = void (*)(SpiroPathSink& sink);

    BeginFn begin = nullptr;
    LineFn line = nullptr;
    QuadraticFn quadratic = nullptr;
    CubicFn cubic = nullptr;
    KnotFn knot = nullptr;  // may be null
    // The end of the last segment written.
    double lastX = 0.0;
    double lastY = 0.0;
    HostArt path = nullptr;
    // The knots, read for their types; knot counter k reads knot k modulo the
    // count, so the entry after the last of a closed curve reads knot 0.
    const SpiroKnot* knots = nullptr;
    int32_t knotCount = 0;
    // One anchor index per knot; mapEntries entries exist.
    int16_t* map = nullptr;
    int32_t mapEntries = 0;
    // The knot reached last: map entries 0 .. knotCounter - 1 are written.
    int32_t knotCounter = 0;
    // The first failure: a host code, or kErrSpiroCoordinate. Once set, every
    // call below does nothing.
    HostErr error = 0;
    // For sinks that write elsewhere than into path art.
    void* context = nullptr;

    // The renderer's calls. Each passes finite coordinates on to its callback;
    // a coordinate that is not finite sets kErrSpiroCoordinate instead.
    void BeginPath(double x, double y);
    void AddLine(double x, double y);
    void AddQuadratic(double x1, double y1, double x2, double y2);
    void AddCubic(double x1, double y1, double x2, double y2, double x3, double y3);
    void NoteKnot();
    // Records err unless a failure is already recorded.
    void Fail(HostErr err);
};

// A sink that writes into path art (PathSink* callbacks below). The map must
// hold mapEntries entries; knots must hold knotCount >= 1 knots.
SpiroPathSink CreatePathSink(HostArt path, const SpiroKnot* knots, int32_t knotCount, int16_t* map,
                             int32_t mapEntries);

// Only on a path without anchors: anchor 0 at (x, y), a corner when knot 0 is
// one; map entry 0 names it and the knot counter becomes 1.
void PathSinkBegin(SpiroPathSink& sink, double x, double y);
// Appends an anchor at (x, y) with its handles on it.
void PathSinkAddLine(SpiroPathSink& sink, double x, double y);
// Appends the cubic whose handles lie two thirds of the way from each end
// toward (x1, y1), ending at (x2, y2).
void PathSinkAddQuadratic(SpiroPathSink& sink, double x1, double y1, double x2, double y2);
// Sets the last anchor's out handle to (x1, y1) and appends an anchor at
// (x3, y3) with in handle (x2, y2).
void PathSinkAddCubic(SpiroPathSink& sink, double x1, double y1, double x2, double y2, double x3, double y3);
// The knot that the last segment reached lies on the last anchor: its map
// entry names that anchor (the same anchor as the previous knot's when the
// segment had no length), and the anchor becomes a corner when the knot is
// one. Knots past the map's entries or kSpiroMaxMapEntries get none.
void PathSinkNoteKnot(SpiroPathSink& sink);
