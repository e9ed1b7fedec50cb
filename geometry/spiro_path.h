// Writing a spiro spline into path art: the entry point of the spiro blend,
// which rebuilds each cross-curve through one knot per rail.
#pragma once

#include <cstdint>

#include "geometry/spiro_knot.h"
#include "geometry/spiro_path_point.h"
#include "geometry/spiro_path_sink.h"
#include "sdk/host_types.h"

// The spline could not be solved: no knots, or a run whose chords overflow or
// whose Newton solve failed.
constexpr HostErr kErrSpiroSolve = HostFourCC('!', 's', 'p', 'r');

// Replaces the anchors of path with the spline through knotCount knots (a
// closed curve when the path is closed) and fills map with the index of the
// anchor that holds each knot; a knot that coincides with the one before it
// shares that knot's anchor. The map must hold knotCount entries, one more for
// a closed path (the closing knot, on anchor 0); at most kSpiroMaxMapEntries
// are filled and the others are kSpiroNoAnchor.
//
// Every run is solved before the path is touched: knots that are not finite
// answer kErrSpiroCoordinate and a failed solve kErrSpiroSolve, with the path
// as it was. A host failure while writing is answered as the host gave it. The
// solved segment parameters are left in knots.
HostErr SpiroToPath(HostArt path, SpiroKnot* knots, int16_t* map, int32_t knotCount);
