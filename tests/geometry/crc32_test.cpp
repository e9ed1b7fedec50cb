/*
 * Checks Crc32Update, which advances a running CRC-32 state over a buffer and leaves the initial
 * and final inversion to the caller. Results are compared with zlib's crc32 and with the standard
 * check value.
 */
#include "geometry/crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace {

TEST(Crc32Test, CheckValueOfTheNineDigits) {
    uint32_t state = 0xFFFFFFFFu;
    Crc32Update(state, "123456789", 9);
    EXPECT_EQ(state, 0x340BC6D9u);
    // Starting from 0xFFFFFFFF and inverting at the end gives the standard CRC-32 of "123456789".
    EXPECT_EQ(~state, 0xCBF43926u);
}

TEST(Crc32Test, EmptyOrNegativeLengthLeavesTheState) {
    for (int32_t length : {0, -1, -1000}) {
        uint32_t state = 0x12345678u;
        Crc32Update(state, "abc", length);
        EXPECT_EQ(state, 0x12345678u) << length;
    }
    uint32_t state = 7;
    Crc32Update(state, nullptr, 0);
    EXPECT_EQ(state, 7u);
}

// zlib's crc32 inverts the state before and after; ours leaves that to the caller.
TEST(Crc32Test, MatchesZlibOnRandomBuffersAndSplits) {
    std::mt19937 rng(4242);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(1, 5000);  // zlib answers its start value for no buffer
    for (int i = 0; i < 200; ++i) {
        std::vector<unsigned char> data(length(rng));
        for (auto& b : data) b = static_cast<unsigned char>(byte(rng));
        const uint32_t start = static_cast<uint32_t>(rng());
        const auto n = static_cast<int32_t>(data.size());

        uint32_t whole = start;
        Crc32Update(whole, data.data(), n);
        // The mask keeps ~start to 32 bits where uLong is wider.
        const uLong want = crc32(~start & 0xFFFFFFFFu, data.data(), static_cast<uInt>(n));
        EXPECT_EQ(~whole, static_cast<uint32_t>(want)) << i;

        const int32_t cut = n / 3;
        uint32_t parts = start;
        Crc32Update(parts, data.data(), cut);
        // Feeding the buffer in two calls must give the same state, so the state alone carries
        // everything between calls.
        Crc32Update(parts, data.data() + cut, n - cut);
        EXPECT_EQ(parts, whole) << i;
    }
}

}  // namespace
