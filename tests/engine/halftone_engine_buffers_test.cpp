// The engine's planes and checksum arrays: sizes, contents after a reset, growth
// without shrinking, and release on failure and at destruction.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/halftone_engine.h"
#include "plane_allocator_spy.h"
#include "shell/result_codes.h"

namespace {

using engine_test::PlaneAllocatorSpy;

// The eight planes in allocation order, as untyped pointers.
std::vector<const void*> Planes(const HalftoneEngine& e) {
    return {e.m_flow0, e.m_stencile0, e.m_x, e.m_r, e.m_Ap, e.m_shaddingCompansition, e.m_halftoneData,
            e.m_originalData};
}
std::vector<const void*> ChecksumArrays(const HalftoneEngine& e) {
    return {e.m_leftCRC0, e.m_leftCRC1, e.m_rightCRC0, e.m_rightCRC1,
            e.m_topCRC0,  e.m_topCRC1,  e.m_bottomCRC0, e.m_bottomCRC1};
}

void ExpectNoGrid(const HalftoneEngine& e) {
    EXPECT_EQ(e.m_width, 0);
    EXPECT_EQ(e.m_height, 0);
    EXPECT_EQ(e.m_stride, 0);
    EXPECT_EQ(e.m_rows, 0);
    EXPECT_EQ(e.m_pixelCount, 0);
    EXPECT_EQ(e.m_capacity, 0);
    EXPECT_EQ(e.m_crcColumnCapacity, 0);
    EXPECT_EQ(e.m_crcRowCapacity, 0);
    for (const void* p : Planes(e)) EXPECT_EQ(p, nullptr);
    for (const void* p : ChecksumArrays(e)) EXPECT_EQ(p, nullptr);
    EXPECT_EQ(e.m_value, nullptr);
    EXPECT_EQ(e.m_tag, nullptr);
    EXPECT_EQ(e.m_flow, nullptr);
}

TEST(HalftoneEngineBuffersTest, AFreshEngineHoldsNothing) {
    HalftoneEngine e;
    ExpectNoGrid(e);
    EXPECT_EQ(e.m_halfIntervalPx, 1.0);
    EXPECT_EQ(e.m_intervalPx, 0.0);
    EXPECT_EQ(e.m_previewShown, 0);
    EXPECT_EQ(e.m_vibrationMask.m_loaded, 0u);
    EXPECT_EQ(e.m_vibrationMask.m_mask, nullptr);
}

TEST(HalftoneEngineBuffersTest, AResizedGridHasAlignedPlanesInTheirResetState) {
    HalftoneEngine e;
    ASSERT_EQ(e.ResizeGrid(21, 10), 0);
    EXPECT_EQ(e.m_stride, 24);
    EXPECT_EQ(e.m_rows, 16);
    EXPECT_EQ(e.m_pixelCount, 24 * 16);
    EXPECT_EQ(e.m_capacity, 24 * 16);
    EXPECT_EQ(e.m_crcColumnCapacity, 21);
    EXPECT_EQ(e.m_crcRowCapacity, 10);
    for (const void* p : Planes(e)) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 32, 0u);
    }
    for (int64_t k = 0; k < e.m_pixelCount; ++k) {
        ASSERT_EQ(e.m_stencile0[k], kNoLine) << k;
        ASSERT_EQ(e.m_flow0[k], 0) << k;
        ASSERT_EQ(e.m_x[k], 0.0f) << k;
        ASSERT_EQ(e.m_r[k], 0.0f) << k;
        ASSERT_EQ(e.m_Ap[k], 0.0f) << k;
    }
    for (int32_t i = 0; i <= e.m_width; ++i)
        EXPECT_EQ(e.m_leftCRC0[i] | e.m_leftCRC1[i] | e.m_rightCRC0[i] | e.m_rightCRC1[i], 0u) << i;
    for (int32_t i = 0; i <= e.m_height; ++i)
        EXPECT_EQ(e.m_topCRC0[i] | e.m_topCRC1[i] | e.m_bottomCRC0[i] | e.m_bottomCRC1[i], 0u) << i;
    // The planes hold every element of the grid: the last one can be written.
    e.m_originalData[e.m_pixelCount - 1] = 7;
    e.m_halftoneData[e.m_pixelCount - 1] = 7;
    e.m_leftCRC0[e.m_width] = 7;
    e.m_bottomCRC1[e.m_height] = 7;
}

TEST(HalftoneEngineBuffersTest, PlanesGrowAndNeverShrink) {
    PlaneAllocatorSpy spy;
    HalftoneEngine e;
    ASSERT_EQ(e.ResizeGrid(100, 50), 0);
    const std::vector<const void*> planes = Planes(e);
    const std::vector<const void*> checksums = ChecksumArrays(e);
    const int allocations = spy.Allocations();
    EXPECT_EQ(allocations, 16);

    // A smaller grid reuses everything, and the reset covers the new grid.
    e.m_stencile0[0] = 5.0f;
    ASSERT_EQ(e.ResizeGrid(20, 10), 0);
    EXPECT_EQ(Planes(e), planes);
    EXPECT_EQ(ChecksumArrays(e), checksums);
    EXPECT_EQ(spy.Allocations(), allocations);
    EXPECT_EQ(e.m_capacity, 104 * 56);
    EXPECT_EQ(e.m_pixelCount, 24 * 16);
    EXPECT_EQ(e.m_stencile0[0], kNoLine);

    // Wider but with fewer pixels: only the column arrays grow.
    ASSERT_EQ(e.ResizeGrid(300, 10), 0);
    EXPECT_EQ(spy.Allocations(), allocations + 4);
    EXPECT_EQ(e.m_crcColumnCapacity, 300);
    EXPECT_EQ(e.m_crcRowCapacity, 50);
    EXPECT_EQ(e.m_capacity, 104 * 56);

    // More pixels: the planes are replaced, the old blocks released.
    ASSERT_EQ(e.ResizeGrid(200, 60), 0);
    EXPECT_EQ(spy.Allocations(), allocations + 4 + 8 + 4);
    EXPECT_EQ(e.m_capacity, 200 * 64);
    EXPECT_EQ(spy.LiveBlocks(), 16u);
    EXPECT_EQ(spy.BadReleases(), 0);
}

// Whichever block cannot be had, the engine ends with no planes and an empty
// grid, every block already taken is released exactly once, and the next
// rebuild allocates everything again.
TEST(HalftoneEngineBuffersTest, AFailedAllocationReleasesEverythingAndEmptiesTheGrid) {
    for (int failing = 1; failing <= 16; ++failing) {
        for (bool growing : {false, true}) {
            PlaneAllocatorSpy spy;
            {
                HalftoneEngine e;
                if (growing) {
                    ASSERT_EQ(e.ResizeGrid(16, 16), 0);
                }
                spy.FailAllocation(failing);
                EXPECT_EQ(e.ResizeGrid(64, 40), kErrAlignedAlloc) << failing;
                ExpectNoGrid(e);
                EXPECT_EQ(spy.LiveBlocks(), 0u) << failing;

                // FreeBuffers after the failure, as the grid rebuild runs it, releases nothing twice.
                e.FreeBuffers();
                EXPECT_EQ(spy.BadReleases(), 0) << failing;

                ASSERT_EQ(e.ResizeGrid(64, 40), 0) << failing;
                EXPECT_EQ(spy.LiveBlocks(), 16u);
            }
            // Unloading releases every block exactly once.
            EXPECT_EQ(spy.LiveBlocks(), 0u) << failing;
            EXPECT_EQ(spy.BadReleases(), 0) << failing;
        }
    }
}

TEST(HalftoneEngineBuffersTest, AGridTooLargeToIndexIsRefusedWithoutAllocating) {
    PlaneAllocatorSpy spy;
    HalftoneEngine e;
    ASSERT_EQ(e.ResizeGrid(30, 30), 0);
    const int allocations = spy.Allocations();
    // A small line interval over a large view: 70,000 x 70,000 pixels.
    for (const auto& [w, h] : {std::pair<int64_t, int64_t>{70000, 70000}, {-4, 9}, {INT64_MAX, 2}}) {
        EXPECT_EQ(e.ResizeGrid(w, h), kErrAlignedAlloc) << w << " x " << h;
        ExpectNoGrid(e);
    }
    EXPECT_EQ(spy.Allocations(), allocations);
    EXPECT_EQ(spy.LiveBlocks(), 0u);
}

TEST(HalftoneEngineBuffersTest, FreeBuffersCanRunRepeatedly) {
    PlaneAllocatorSpy spy;
    HalftoneEngine e;
    ASSERT_EQ(e.ResizeGrid(9, 9), 0);
    e.BindRenderPlanes(1);
    e.FreeBuffers();
    ExpectNoGrid(e);
    e.FreeBuffers();
    ExpectNoGrid(e);
    EXPECT_EQ(spy.BadReleases(), 0);
    EXPECT_EQ(spy.LiveBlocks(), 0u);
}

TEST(HalftoneEngineBuffersTest, RenderPlanesFollowTheTarget) {
    HalftoneEngine e;
    ASSERT_EQ(e.ResizeGrid(13, 7), 0);
    const int64_t n = e.m_pixelCount;
    uint16_t* tags = reinterpret_cast<uint16_t*>(e.m_Ap);
    const struct {
        int32_t target;
        const void* value;
        const void* flow;
    } cases[] = {
        {0, e.m_r, e.m_shaddingCompansition},
        {1, e.m_stencile0, e.m_flow0},
    };
    for (const auto& c : cases) {
        e.BindRenderPlanes(c.target);
        EXPECT_EQ(e.m_value, c.value) << c.target;
        EXPECT_EQ(static_cast<const void*>(e.m_flow), c.flow) << c.target;
        EXPECT_EQ(e.m_value2, e.m_x);
        EXPECT_EQ(e.m_flow2, e.m_halftoneData);
        // Both tag planes lie within the memory of m_Ap, one after the other.
        EXPECT_EQ(e.m_tag, tags);
        EXPECT_EQ(e.m_tag2, tags + n);
        e.m_tag2[n - 1] = 0xFFFF;
        EXPECT_EQ(reinterpret_cast<uint8_t*>(e.m_tag2 + n), reinterpret_cast<uint8_t*>(e.m_Ap + n));
    }
}

}  // namespace
