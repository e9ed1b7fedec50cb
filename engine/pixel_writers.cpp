#include "engine/pixel_writers.h"

#include <cassert>
#include <cmath>

#include "engine/halftone_engine.h"

namespace {

// The tag of the path being drawn, as stored.
uint16_t StoredPathTag(const RenderFields& f) { return static_cast<uint16_t>(f.state.pathTag); }

// A stored tag read back as a signed 16-bit number, as the path tag is compared.
int32_t SignedTag(uint16_t tag) { return static_cast<int16_t>(tag); }

float Square(float v) { return v * v; }

}  // namespace

bool BelongsToOtherLayer(const HalftoneEngine& engine, int64_t k) {
    return (engine.m_tag[k] & 0xFF00) != engine.m_tagBase;
}

int32_t DrawingMode(const HalftoneEngine& engine) { return engine.m_layerSettings.drawingMode; }

bool PassesPixelOver(const HalftoneEngine& engine, int64_t k, bool painted) {
    return PassesPixelOver(RenderFieldsOf(engine), k, painted);
}

void WritePixel(RenderFields& f, int64_t k, float value, int16_t flow, int32_t direction, int32_t painted) {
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
    f.tag[k] = StoredPathTag(f);
    f.flow[k] = flow;
}

void WritePixel(HalftoneEngine& engine, int64_t k, float value, int16_t flow, int32_t direction, int32_t painted) {
    RenderFields f = RenderFieldsOf(engine);
    WritePixel(f, k, value, flow, direction, painted);
}

void WritePixelTwoLevel(RenderFields& f, int64_t k, float value, int16_t flow, int32_t direction) {
    assert(k >= 0 && k < f.pixelCount);
    float* primary = f.value;
    float* secondary = f.value2;
    const float distance = Square(value - 128.0f);
    const int32_t pathTag = f.state.pathTag;

    // A path meeting its own earlier value keeps the one closer to 128.
    if (SignedTag(f.tag2[k]) == pathTag) {
        if (distance >= Square(secondary[k] - 128.0f)) return;
        secondary[k] = value;
    } else if (SignedTag(f.tag[k]) == pathTag) {
        if (distance >= Square(primary[k] - 128.0f)) return;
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
        f.tag[k] = StoredPathTag(f);
        f.flow[k] = flow;
    } else {
        secondary[k] = value;
        f.tag2[k] = StoredPathTag(f);
        f.flow2[k] = flow;
    }
}

void WritePixelTwoLevel(HalftoneEngine& engine, int64_t k, float value, int16_t flow, int32_t direction) {
    RenderFields f = RenderFieldsOf(engine);
    WritePixelTwoLevel(f, k, value, flow, direction);
}
