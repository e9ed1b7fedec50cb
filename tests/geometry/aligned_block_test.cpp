/*
 * Tests AllocAlignedBlock and FreeAlignedBlock. Blocks start on a 32-byte boundary and can be
 * written in full. Size 0 may either succeed or fail with kErrAlignedAlloc. Sizes no address space
 * can hold fail with a null pointer. Freeing null does nothing.
 */
#include "geometry/aligned_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "shell/result_codes.h"

namespace {

TEST(AlignedBlockTest, BlocksStartOnA32ByteBoundaryAndAreWritable) {
    for (uint64_t size : {1, 31, 32, 33, 1000, 1 << 20}) {
        // The pointer is preset to a non-null value, so the checks show that the call wrote it.
        void* block = reinterpret_cast<void*>(1);
        ASSERT_EQ(AllocAlignedBlock(size, &block, "test buffer\n"), 0) << size;
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 32, 0u) << size;
        std::memset(block, 0xAB, size);
        FreeAlignedBlock(block);
    }
}

TEST(AlignedBlockTest, SizeZeroAnswersAccordingToThePointer) {
    void* block = reinterpret_cast<void*>(1);
    const HostErr err = AllocAlignedBlock(0, &block, "empty\n");
    // Either outcome is allowed as long as the code and the pointer agree: success comes with a
    // pointer, failure with null.
    EXPECT_EQ(err == 0, block != nullptr);
    if (err != 0) {
        EXPECT_EQ(err, kErrAlignedAlloc);
    }
    FreeAlignedBlock(block);
}

// Sizes beyond any address space; smaller impossible sizes are the allocator's to
// refuse (a checking allocator stops the program instead).
TEST(AlignedBlockTest, ExhaustionAnswersMemoAndANullPointer) {
    for (uint64_t size : {uint64_t{UINT64_MAX}, uint64_t{1} << 63, (uint64_t{1} << 63) + 32}) {
        void* block = reinterpret_cast<void*>(1);
        EXPECT_EQ(AllocAlignedBlock(size, &block, "too large\n"), kErrAlignedAlloc) << size;
        EXPECT_EQ(block, nullptr);
    }
    EXPECT_EQ(kErrAlignedAlloc, 0x4D454D4F);
}

TEST(AlignedBlockTest, FreeingNullIsPassedOver) { FreeAlignedBlock(nullptr); }

}  // namespace
