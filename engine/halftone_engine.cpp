/*
 * Builds and releases the engine, and points the render planes at the storage that the render
 * target selects.
 */
#include "engine/halftone_engine.h"

#include "engine/primitive_list.h"

HalftoneEngine::HalftoneEngine() = default;
HalftoneEngine::~HalftoneEngine() { FreeBuffers(); }

void HalftoneEngine::BindRenderPlanes(int32_t renderTarget) {
    if (renderTarget == 0) {
        m_value = m_r;
        m_flow = reinterpret_cast<int16_t*>(m_shaddingCompansition);
    } else {
        m_value = m_stencile0;
        m_flow = m_flow0;
    }
    m_value2 = m_x;
    // m_Ap holds 4 bytes per pixel: room for two 16-bit tag planes.
    uint16_t* tags = reinterpret_cast<uint16_t*>(m_Ap);
    m_tag = tags;
    // The second tag plane begins m_pixelCount elements after the first; a null m_Ap leaves both
    // tag planes null.
    m_tag2 = tags ? tags + m_pixelCount : nullptr;
    m_flow2 = m_halftoneData;
}
