// What a fill primitive draws into and with: the six render fields, the pixels
// it may touch, the line interval, and the drawing state of the path being
// drawn (tags, the layer's drawing mode, the stroke's end tapers).
//
// The rasterizer records its primitives on the host's thread and replays them
// band by band; each band replays through its own RenderFields, whose clip is
// the band's rows of the render's clip rectangle. Nothing here calls the host.
#pragma once

#include <cstdint>

#include "engine/stroke_width_profile.h"
#include "geometry/rect.h"

struct HalftoneEngine;

// The state a primitive is drawn with, as it was when the primitive was made.
struct DrawState {
    int32_t tagBase = 0;
    int32_t pathTag = 0;
    int32_t drawingMode = 0;
    StrokeTaper taper;

    bool operator==(const DrawState&) const = default;
};

struct RenderFields {
    float* value = nullptr;
    float* value2 = nullptr;
    uint16_t* tag = nullptr;
    uint16_t* tag2 = nullptr;
    int16_t* flow = nullptr;
    int16_t* flow2 = nullptr;
    int32_t stride = 0;
    int32_t width = 0;   // the grid's pixels
    int32_t height = 0;
    int64_t pixelCount = 0;
    IntRect clip = {};   // pixels that may be written
    double intervalPx = 0;      // I
    double halfIntervalPx = 0;  // I / 2
    double pixelsPerPoint = 0;
    DrawState state;
    bool avx2 = false;    // the processor runs the AVX2 row kernels
    bool avx512 = false;  // and the AVX-512 quad kernel

    // Set while a primitive is being measured rather than drawn: the scan then
    // notes the rows of its clipped box in measuredTop..measuredBottom - 1 and
    // writes nothing.
    bool measuring = false;
    int32_t measuredTop = 0;
    int32_t measuredBottom = 0;

    int64_t PixelIndex(int32_t x, int32_t y) const { return int64_t{y} * stride + x; }
};

// The engine's render fields, clip rectangle, interval and drawing state as
// they stand.
RenderFields RenderFieldsOf(const HalftoneEngine& engine);
// The engine's drawing state as it stands.
DrawState DrawStateOf(const HalftoneEngine& engine);
