// The two pixel writers every fill primitive ends in, and the tests they share:
// whether a new line value replaces the one a pixel holds, under the layer's
// drawing mode ("Normal", "Cover", "Covered", "Substract") and the direction of
// the art (+1 dark: a larger value is darker; -1 white: a smaller one is).
//
// A pixel is painted when its value lies in 0..256 (inside a line). A pixel
// belongs to another layer when the high byte of its tag differs from the tag
// base of the layer being drawn.
#pragma once

#include <cassert>
#include <cmath>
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

namespace pixel_writers {

// The tag of the path being drawn, as stored.
inline uint16_t StoredPathTag(const RenderFields& f) { return static_cast<uint16_t>(f.state.pathTag); }

// A stored tag read back as a signed 16-bit number, as the path tag is compared.
inline int32_t SignedTag(uint16_t tag) { return static_cast<int16_t>(tag); }

inline float Square(float v) { return v * v; }

}  // namespace pixel_writers

// Writes value, flow and the path's tag into the primary fields when the value
// wins: over a painted pixel when it is darker in the art's direction (or,
// under "Cover", whatever it is over another layer's pixel); over an unpainted
// one when the pixel is untagged or, except under "Substract", the value lies
// closer to the middle of the line profile (128).
inline void WritePixel(RenderFields& f, int64_t k, float value, int16_t flow, int32_t direction, int32_t painted) {
    assert(k >= 0 && k < f.pixelCount);
    const float old = f.value[k];
    const int32_t mode = f.state.drawingMode;
    bool write;
    if (painted) {
        write = (value - old) * static_cast<float>(direction) > 0.0f ||
                (mode == kDrawCover && BelongsToOtherLayer(f, k));
    } else {
        write = f.tag[k] == 0 || (mode != kDrawSubstract && std::fabs(old - 128.0f) > std::fabs(value - 128.0f));
    }
    if (!write) return;
    f.value[k] = value;
    f.tag[k] = pixel_writers::StoredPathTag(f);
    f.flow[k] = flow;
}

void WritePixel(HalftoneEngine& engine, int64_t k, float value, int16_t flow, int32_t direction, int32_t painted);

// Keeps two levels per pixel, primary and secondary: a path that meets its own
// earlier value keeps the one closer to 128; the winner between the path and
// the pixel's primary value goes to the primary fields (the old primary moving
// to the secondary ones), the loser's value to the secondary.
inline void WritePixelTwoLevel(RenderFields& f, int64_t k, float value, int16_t flow, int32_t direction) {
    assert(k >= 0 && k < f.pixelCount);
    float* primary = f.value;
    float* secondary = f.value2;
    const float distance = pixel_writers::Square(value - 128.0f);
    const int32_t pathTag = f.state.pathTag;

    // A path meeting its own earlier value keeps the one closer to 128.
    if (pixel_writers::SignedTag(f.tag2[k]) == pathTag) {
        if (distance >= pixel_writers::Square(secondary[k] - 128.0f)) return;
        secondary[k] = value;
    } else if (pixel_writers::SignedTag(f.tag[k]) == pathTag) {
        if (distance >= pixel_writers::Square(primary[k] - 128.0f)) return;
        primary[k] = secondary[k];
        f.tag[k] = f.tag2[k];
    }
    const float c = primary[k];

    const bool darker = (value - c) * static_cast<float>(direction) > 0.0f;
    const float e = std::fabs(c - 128.0f);
    const int32_t mode = f.state.drawingMode;
    bool toPrimary;
    if (e > 128.0f) {  // the primary is not painted
        if (f.tag[k] == 0)
            toPrimary = true;
        else if (mode == kDrawSubstract)
            toPrimary = false;
        else
            toPrimary = e > std::fabs(value - 128.0f);
    } else if (mode == kDrawNormal || mode == kDrawSubstract) {
        toPrimary = darker;
    } else if (mode == kDrawCover) {
        toPrimary = BelongsToOtherLayer(f, k) || darker;
    } else if (f.tag[k] == 0) {
        toPrimary = true;
    } else {
        toPrimary = !BelongsToOtherLayer(f, k) && darker;
    }

    if (toPrimary) {
        secondary[k] = c;
        f.tag2[k] = f.tag[k];
        f.flow2[k] = f.flow[k];
        primary[k] = value;
        f.tag[k] = pixel_writers::StoredPathTag(f);
        f.flow[k] = flow;
    } else {
        secondary[k] = value;
        f.tag2[k] = pixel_writers::StoredPathTag(f);
        f.flow2[k] = flow;
    }
}

void WritePixelTwoLevel(HalftoneEngine& engine, int64_t k, float value, int16_t flow, int32_t direction);
