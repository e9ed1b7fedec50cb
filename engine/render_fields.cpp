/*
 * Copies the engine's field pointers, grid size, clip rectangle, line interval and current drawing
 * state into plain value structs. RenderFieldsOf fills its state through DrawStateOf and queries
 * the processor's features on every call.
 */
#include "engine/render_fields.h"

#include "engine/halftone_engine.h"
#include "shell/cpu_features.h"

DrawState DrawStateOf(const HalftoneEngine& engine) {
    return DrawState{engine.m_tagBase, engine.m_pathTag, engine.m_layerSettings.drawingMode,
                     engine.m_widthProfile.Taper()};
}

RenderFields RenderFieldsOf(const HalftoneEngine& engine) {
    RenderFields f;
    f.value = engine.m_value;
    f.value2 = engine.m_value2;
    f.tag = engine.m_tag;
    f.tag2 = engine.m_tag2;
    f.flow = engine.m_flow;
    f.flow2 = engine.m_flow2;
    f.stride = engine.m_stride;
    f.width = engine.m_width;
    f.height = engine.m_height;
    f.pixelCount = engine.m_pixelCount;
    f.clip = engine.m_clipRect;
    f.intervalPx = engine.m_intervalPx;
    f.halfIntervalPx = engine.m_halfIntervalPx;
    f.pixelsPerPoint = engine.m_pixelsPerPoint;
    f.state = DrawStateOf(engine);
    f.avx2 = HasAvx2() != 0;
    // AVX-512 is reported only when AVX2 is too, so a true avx512 always comes with a true avx2.
    f.avx512 = f.avx2 && HasAvx512() != 0;
    return f;
}
