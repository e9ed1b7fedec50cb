// The engine's planes and checksum arrays: grown with the grid, never shrunk,
// all released when one cannot be had and when the module is unloaded.
#include <cassert>
#include <cstring>
#include <initializer_list>

#include "engine/fill_float_rows.h"
#include "engine/grid_layout.h"
#include "engine/halftone_engine.h"
#include "engine/plane_allocator.h"
#include "shell/result_codes.h"

namespace {

// Releases the block `member` holds and puts a new one of `count` elements in its
// place (null when none can be had).
template <typename T>
bool ReplaceBlock(T*& member, int64_t count, const char* label) {
    // The old block is released before the new one is asked for, so the two are never held
    // together; the old contents are not carried over, and when the allocation fails the member is
    // left null.
    assert(count >= 0);
    g_planeAllocator.release(member);
    member = nullptr;
    void* block = nullptr;
    // The size is asked in bytes, worked out in 64 bits: 1000 elements of a 4-byte type ask 4000
    // bytes.
    const HostErr err = g_planeAllocator.allocate(static_cast<uint64_t>(count) * sizeof(T), &block, label);
    member = static_cast<T*>(block);
    return err == 0 && block != nullptr;
}

template <typename T>
void ReleaseBlock(T*& member) {
    g_planeAllocator.release(member);
    member = nullptr;
}

template <typename T>
void ZeroElements(T* block, int64_t count) {
    // A count of zero skips memset, so a null block that holds nothing is never handed to it.
    if (count > 0) std::memset(block, 0, static_cast<size_t>(count) * sizeof(T));
}

}  // namespace

// A grid whose layout cannot be computed empties the engine and answers the same code as a failed
// allocation. The layout fields are set first because AllocateBuffers and ResetBuffers size their
// work from them.
HostErr HalftoneEngine::ResizeGrid(int64_t width, int64_t height) {
    GridLayout layout;
    if (!ComputeGridLayout(width, height, layout)) {
        FreeBuffers();
        return kErrAlignedAlloc;
    }
    m_width = layout.width;
    m_height = layout.height;
    m_stride = layout.stride;
    m_rows = layout.rows;
    m_pixelCount = layout.pixelCount;
    // On failure AllocateBuffers has already released everything and zeroed the grid, so the error
    // is passed straight on.
    if (HostErr err = AllocateBuffers()) return err;
    // Reset runs on every resize, because reused blocks still hold the previous grid's contents.
    ResetBuffers();
    return 0;
}

HostErr HalftoneEngine::AllocateBuffers() {
    assert(m_pixelCount >= 0 && m_width >= 0 && m_height >= 0);
    const int64_t n = m_pixelCount;
    // Planes only grow. With a capacity of 1,000,000, a grid of 500,000 pixels reuses every block,
    // and one of 1,200,000 replaces all eight and sets the capacity to 1,200,000.
    if (m_capacity < n) {
        // The && chain stops at the first failure, leaving some blocks new and the rest old;
        // FreeBuffers then releases them all, so no mix survives beside a stale capacity.
        const bool ok = ReplaceBlock(m_flow0, n, "m_flow0") && ReplaceBlock(m_stencile0, n, "m_stencile0") &&
                        ReplaceBlock(m_x, n, "m_x") && ReplaceBlock(m_r, n, "m_r") && ReplaceBlock(m_Ap, n, "m_Ap") &&
                        ReplaceBlock(m_shaddingCompansition, n, "m_shaddingCompansition") &&
                        ReplaceBlock(m_halftoneData, n, "m_halftoneData") &&
                        ReplaceBlock(m_originalData, n, "m_originalData");
        if (!ok) {
            FreeBuffers();
            return kErrAlignedAlloc;
        }
        // The capacity is recorded only after all eight blocks were had.
        m_capacity = n;
    }
    if (m_crcColumnCapacity < m_width) {
        // Each column array holds one entry more than the width, counted in 64 bits.
        const int64_t entries = int64_t{m_width} + 1;
        const bool ok = ReplaceBlock(m_leftCRC0, entries, "m_leftCRC0") &&
                        ReplaceBlock(m_leftCRC1, entries, "m_leftCRC1") &&
                        ReplaceBlock(m_rightCRC0, entries, "m_rightCRC0") &&
                        ReplaceBlock(m_rightCRC1, entries, "m_rightCRC1");
        if (!ok) {
            FreeBuffers();
            return kErrAlignedAlloc;
        }
        // The capacity is kept in columns, not in entries, to match the test above.
        m_crcColumnCapacity = m_width;
    }
    if (m_crcRowCapacity < m_height) {
        const int64_t entries = int64_t{m_height} + 1;
        const bool ok = ReplaceBlock(m_topCRC0, entries, "m_topCRC0") && ReplaceBlock(m_topCRC1, entries, "m_topCRC1") &&
                        ReplaceBlock(m_bottomCRC0, entries, "m_bottomCRC0") &&
                        ReplaceBlock(m_bottomCRC1, entries, "m_bottomCRC1");
        if (!ok) {
            FreeBuffers();
            return kErrAlignedAlloc;
        }
        m_crcRowCapacity = m_height;
    }
    return 0;
}

void HalftoneEngine::ResetBuffers() {
    // The blocks must already be sized for the current grid by AllocateBuffers.
    assert(m_capacity >= m_pixelCount && m_crcColumnCapacity >= m_width && m_crcRowCapacity >= m_height);
    // At width zero the arrays may be null after FreeBuffers; zeroing width + 1 entries would then
    // write through null.
    if (m_width > 0) {
        const int64_t columns = int64_t{m_width} + 1;
        for (uint32_t* crc : {m_leftCRC0, m_leftCRC1, m_rightCRC0, m_rightCRC1}) ZeroElements(crc, columns);
    }
    if (m_height > 0) {
        const int64_t rows = int64_t{m_height} + 1;
        for (uint32_t* crc : {m_topCRC0, m_topCRC1, m_bottomCRC0, m_bottomCRC1}) ZeroElements(crc, rows);
    }
    // An empty grid may have no planes at all. The shading, halftone and original planes are not
    // touched here.
    if (m_pixelCount == 0) return;
    ZeroElements(m_flow0, m_pixelCount);
    // The stencil starts as kNoLine rather than zero.
    FillFloatRows(m_stencile0, kNoLine, m_stride, m_stride, m_rows);
    ZeroElements(m_x, m_pixelCount);
    ZeroElements(m_r, m_pixelCount);
    ZeroElements(m_Ap, m_pixelCount);
}

// Besides the blocks, the grid size, rectangles and the value, tag and flow pointers are cleared,
// so nothing is left referring to a released plane.
void HalftoneEngine::FreeBuffers() {
    ReleaseBlock(m_flow0);
    ReleaseBlock(m_stencile0);
    ReleaseBlock(m_x);
    ReleaseBlock(m_r);
    ReleaseBlock(m_Ap);
    ReleaseBlock(m_shaddingCompansition);
    ReleaseBlock(m_halftoneData);
    ReleaseBlock(m_originalData);
    for (uint32_t** crc : {&m_leftCRC0, &m_leftCRC1, &m_rightCRC0, &m_rightCRC1, &m_topCRC0, &m_topCRC1,
                           &m_bottomCRC0, &m_bottomCRC1})
        ReleaseBlock(*crc);
    // With zero capacities, the next nonempty grid allocates every block again.
    m_capacity = 0;
    m_crcRowCapacity = 0;
    m_crcColumnCapacity = 0;
    // No plane is left for any grid: the grid is empty until the next rebuild.
    m_width = m_height = m_stride = m_rows = 0;
    m_pixelCount = 0;
    m_dirtyRect = m_outputRect = m_clipRect = m_marginRect = m_solverRect = IntRect{};
    m_value = m_value2 = nullptr;
    m_tag = m_tag2 = nullptr;
    m_flow = m_flow2 = nullptr;
}
