// Commands that edit every selected line: stroke width, direction and the
// corner tag of spiro blend rails.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

class ArtMatcher;

// Multiplies the stroke width of every selected line by the factor, stroked or
// not; a line whose style cannot be read is left alone. Answers 0.
HostErr ScaleStrokeWidths(double factor);

// Multiplies the stroke width of each path by the factor, all or none: when
// the host refuses a width (more than the document holds), everything the
// command did is undone, the user is told, and the answer is false.
bool ScaleStrokeWidthsOf(const ArtMatcher& paths, double factor);

// Reverses every selected line in order; the first failure stops and is answered.
HostErr ReverseSelectedLines();

// Gives every selected line the corner tag (flag 1) or takes it away (flag 0),
// writing only names that differ.
void SetCornerOrSmooth(int32_t flag);
