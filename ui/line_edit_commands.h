// Commands that edit every selected line: stroke width, direction and the
// corner tag of spiro blend rails.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

// Multiplies the stroke width of every selected line by the factor, stroked or
// not; a line whose style cannot be read is left alone. Answers 0.
HostErr ScaleStrokeWidths(double factor);

// Reverses every selected line in order; the first failure stops and is answered.
HostErr ReverseSelectedLines();

// Gives every selected line the corner tag (flag 1) or takes it away (flag 0),
// writing only names that differ.
void SetCornerOrSmooth(int32_t flag);
