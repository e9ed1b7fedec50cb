// The two pixel writers every fill primitive ends in, and the tests they share:
// whether a new line value replaces the one a pixel holds, under the layer's
// drawing mode ("Normal", "Cover", "Covered", "Substract") and the direction of
// the art (+1 dark: a larger value is darker; -1 white: a smaller one is).
//
// A pixel is painted when its value lies in 0..256 (inside a line). A pixel
// belongs to another layer when the high byte of its tag differs from the tag
// base of the layer being drawn.
#pragma once

#include <cstdint>

#include "document/layer_line_settings.h"
#include "engine/render_fields.h"

struct HalftoneEngine;

inline bool IsPaintedValue(float value) { return value >= 0.0f && value <= 256.0f; }

// Whether the primary tag of pixel k was written by another top-level layer.
inline bool BelongsToOtherLayer(const RenderFields& f, int64_t k) {
    return (f.tag[k] & 0xFF00) != f.state.tagBase;
}
bool BelongsToOtherLayer(const HalftoneEngine& engine, int64_t k);

// The drawing mode of the layer being drawn.
int32_t DrawingMode(const HalftoneEngine& engine);

// The test every primitive makes before computing a pixel: a painted pixel of
// another layer is left alone under "Covered", an unpainted pixel under
// "Substract".
inline bool PassesPixelOver(const RenderFields& f, int64_t k, bool painted) {
    const int32_t mode = f.state.drawingMode;
    if (painted) return mode == kDrawCovered && BelongsToOtherLayer(f, k);
    return mode == kDrawSubstract;
}
bool PassesPixelOver(const HalftoneEngine& engine, int64_t k, bool painted);

// Writes value, flow and the path's tag into the primary fields when the value
// wins: over a painted pixel when it is darker in the art's direction (or,
// under "Cover", whatever it is over another layer's pixel); over an unpainted
// one when the pixel is untagged or, except under "Substract", the value lies
// closer to the middle of the line profile (128).
void WritePixel(RenderFields& f, int64_t k, float value, int16_t flow, int32_t direction, int32_t painted);
void WritePixel(HalftoneEngine& engine, int64_t k, float value, int16_t flow, int32_t direction, int32_t painted);

// Keeps two levels per pixel, primary and secondary: a path that meets its own
// earlier value keeps the one closer to 128; the winner between the path and
// the pixel's primary value goes to the primary fields (the old primary moving
// to the secondary ones), the loser's value to the secondary.
void WritePixelTwoLevel(RenderFields& f, int64_t k, float value, int16_t flow, int32_t direction);
void WritePixelTwoLevel(HalftoneEngine& engine, int64_t k, float value, int16_t flow, int32_t direction);
