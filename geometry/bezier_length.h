// Lengthening and shortening a cubic by a length the host measures (AI Real
// Bezier Suite, flatness 0.1). They belong with the segment operations of
// Bezier; they live here because they call the host.
#pragma once

#include <cstdint>

#include "geometry/bezier.h"

// In place: the cubic continued backwards along its own polynomial until it is
// `length` longer, at most up to its continuation to t = -1. When the host
// cannot give the parameter the cubic is left unchanged.
void ExtendStart(Bezier& b, double length);
// The same at the end, at most up to the continuation to t = 2.
void ExtendEnd(Bezier& b, double length);

// In place: the cubic cut at the parameter proportional to `length` (not at the
// exact arc length) from its start. Answers 1 and leaves the cubic when it is
// shorter than length + 0.01 (or the length is not a number), else 0.
int32_t ShortenStart(Bezier& b, double length);
// The same from the end.
int32_t ShortenEnd(Bezier& b, double length);
