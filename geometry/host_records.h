// Copies between the geometry records and the host's records of the same
// layout, for the operations that pass points, rectangles, matrices and cubics
// through the suites.
#pragma once

#include <bit>

#include "geometry/bezier.h"
#include "geometry/matrix.h"
#include "geometry/rect.h"
#include "geometry/vec2.h"
#include "sdk/host_types.h"

static_assert(sizeof(Bezier) == sizeof(HostBezier) && offsetof(Bezier, p3) == offsetof(HostBezier, p3),
              "Bezier must have the layout of HostBezier");

inline HostPoint ToHost(const Vec2& v) { return std::bit_cast<HostPoint>(v); }
inline HostRect ToHost(const Rect& r) { return std::bit_cast<HostRect>(r); }
inline HostMatrix ToHost(const Matrix& m) { return std::bit_cast<HostMatrix>(m); }
inline HostBezier ToHost(const Bezier& b) { return std::bit_cast<HostBezier>(b); }

inline Vec2 FromHost(const HostPoint& p) { return std::bit_cast<Vec2>(p); }
inline Rect FromHost(const HostRect& r) { return std::bit_cast<Rect>(r); }
inline Bezier FromHost(const HostBezier& b) { return std::bit_cast<Bezier>(b); }
