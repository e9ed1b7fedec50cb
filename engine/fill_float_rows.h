// Presetting a float plane, or a rectangle of one, to one value.
#pragma once

#include <cstdint>

// Sets `width` elements of each of `rows` rows to `value`, the rows `count`
// elements apart. The engine presets whole planes with width = count = stride;
// the solver a rectangle with its width and the stride, starting at its top-left
// pixel. Nothing outside those rows' first `width` elements is written.
void FillFloatRows(float* plane, float value, int32_t width, int32_t count, int32_t rows);
