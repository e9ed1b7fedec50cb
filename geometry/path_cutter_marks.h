// The cutter's steps on mark lists: turning classified marks into kept
// stretches, and intersecting the kept stretches of two shapes.
//
// A list of kept stretches alternates a start mark (inside 1) and an end mark
// (inside 0), in ascending order; a stretch runs from its start to its end.
#pragma once

#include <cstdint>

#include "geometry/mark_list.h"

// Appends a mark after the list's tail. May throw std::bad_alloc, leaving the
// list as it was.
void AppendMark(MarkList& list, double position, int32_t inside, int32_t extra);

// Leading marks with inside 0 go back to the pool, and of every run of
// consecutive marks with equal inside flags only the first remains. When the
// last mark has inside 0 the list is then a list of kept stretches.
void KeepStretchStarts(MarkList& list);

// a becomes the stretches that lie in both a and b. Where a stretch of the
// result starts or ends at a mark of b (b's mark lies strictly inside a's
// stretch), it takes that mark's extra flag, else a's. b is not changed. May
// throw std::bad_alloc, leaving both lists as they were.
void IntersectStretches(MarkList& a, const MarkList& b);
