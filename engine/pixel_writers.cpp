#include "engine/pixel_writers.h"

#include <cassert>
#include <cmath>

#include "document/layer_line_settings.h"
#include "engine/halftone_engine.h"

namespace {

// The tag of the path being drawn, as stored.
uint16_t StoredPathTag(const HalftoneEngine& engine) { return static_cast<uint16_t>(engine.m_pathTag); }

// A stored tag read back as a signed 16-bit number, as the path tag is compared.
int32_t SignedTag(uint16_t tag) { return static_cast<int16_t>(tag); }

float Square(float v) { return v * v; }

}  // namespace

bool BelongsToOtherLayer(const HalftoneEngine& engine, int64_t k) {
    return (engine.m_tag[k] & 0xFF00) != engine.m_tagBase;
}

int32_t DrawingMode(const HalftoneEngine& engine) { return engine.m_layerSettings.drawingMode; }

bool PassesPixelOver(const HalftoneEngine& engine, int64_t k, bool painted) {
    const int32_t mode = DrawingMode(engine);
    if (painted) return mode == kDrawCovered && BelongsToOtherLayer(engine, k);
    return mode == kDrawSubstract;
}

void WritePixel(HalftoneEngine& engine, int64_t k, float value, int16_t flow, int32_t direction, int32_t painted) {
    assert(k >= 0 && k < engine.m_pixelCount);
    const float old = engine.m_value[k];
    const int32_t mode = DrawingMode(engine);
    bool write;
    if (painted) {
        write = (value - old) * static_cast<float>(direction) > 0.0f ||
                (mode == kDrawCover && BelongsToOtherLayer(engine, k));
    } else {
        write = engine.m_tag[k] == 0 ||
                (mode != kDrawSubstract && std::fabs(old - 128.0f) > std::fabs(value - 128.0f));
    }
    if (!write) return;
    engine.m_value[k] = value;
    engine.m_tag[k] = StoredPathTag(engine);
    engine.m_flow[k] = flow;
}

void WritePixelTwoLevel(HalftoneEngine& engine, int64_t k, float value, int16_t flow, int32_t direction) {
    assert(k >= 0 && k < engine.m_pixelCount);
    float* primary = engine.m_value;
    float* secondary = engine.m_value2;
    const float distance = Square(value - 128.0f);

    // A path meeting its own earlier value keeps the one closer to 128.
    if (SignedTag(engine.m_tag2[k]) == engine.m_pathTag) {
        if (distance >= Square(secondary[k] - 128.0f)) return;
        secondary[k] = value;
    } else if (SignedTag(engine.m_tag[k]) == engine.m_pathTag) {
        if (distance >= Square(primary[k] - 128.0f)) return;
        primary[k] = secondary[k];
        engine.m_tag[k] = engine.m_tag2[k];
    }
    const float c = primary[k];

    const bool darker = (value - c) * static_cast<float>(direction) > 0.0f;
    const float e = std::fabs(c - 128.0f);
    const int32_t mode = DrawingMode(engine);
    bool toPrimary;
    if (e > 128.0f) {  // the primary is not painted
        if (engine.m_tag[k] == 0)
            toPrimary = true;
        else if (mode == kDrawSubstract)
            toPrimary = false;
        else
            toPrimary = e > std::fabs(value - 128.0f);
    } else if (mode == kDrawNormal || mode == kDrawSubstract) {
        toPrimary = darker;
    } else if (mode == kDrawCover) {
        toPrimary = BelongsToOtherLayer(engine, k) || darker;
    } else if (engine.m_tag[k] == 0) {
        toPrimary = true;
    } else {
        toPrimary = !BelongsToOtherLayer(engine, k) && darker;
    }

    if (toPrimary) {
        secondary[k] = c;
        engine.m_tag2[k] = engine.m_tag[k];
        engine.m_flow2[k] = engine.m_flow[k];
        primary[k] = value;
        engine.m_tag[k] = StoredPathTag(engine);
        engine.m_flow[k] = flow;
    } else {
        secondary[k] = value;
        engine.m_tag2[k] = StoredPathTag(engine);
        engine.m_flow2[k] = flow;
    }
}
