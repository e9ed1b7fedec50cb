/*
 * Gives callers that hold the engine the pixel tests and writers of the header. Each builds the
 * engine's RenderFields with RenderFieldsOf and passes it to the inline forms; BelongsToOtherLayer
 * and DrawingMode read the engine's tag, tag base and layer settings directly.
 */
#include "engine/pixel_writers.h"

#include "engine/halftone_engine.h"

bool BelongsToOtherLayer(const HalftoneEngine& engine, int64_t k) {
    return (engine.m_tag[k] & 0xFF00) != engine.m_tagBase;
}

int32_t DrawingMode(const HalftoneEngine& engine) { return engine.m_layerSettings.drawingMode; }

bool PassesPixelOver(const HalftoneEngine& engine, int64_t k, bool painted) {
    return PassesPixelOver(RenderFieldsOf(engine), k, painted);
}

void WritePixel(HalftoneEngine& engine, int64_t k, float value, int16_t flow, int32_t direction, int32_t painted) {
    RenderFields f = RenderFieldsOf(engine);
    WritePixel(f, k, value, flow, direction, painted);
}

void WritePixelTwoLevel(HalftoneEngine& engine, int64_t k, float value, int16_t flow, int32_t direction) {
    RenderFields f = RenderFieldsOf(engine);
    WritePixelTwoLevel(f, k, value, flow, direction);
}
