// The processor test's rule, on made-up feature bits.
#include <gtest/gtest.h>

#include "shell/cpu_features.h"

namespace {

// kFma, kOsxsave and kAvx are combined in a case's first field and kAvx2 goes in the second, so
// kAvx2's low bit does not collide with them.
constexpr uint32_t kFma = 1u << 12, kOsxsave = 1u << 27, kAvx = 1u << 28, kAvx2 = 1u << 5;

// name becomes the test's suffix through the generator lambda, so each name must be a valid
// identifier and unique within its suite.
struct Case {
    const char* name;
    CpuFeatureBits bits;
    // expected is compared with the rule's int32_t answer, 1 or 0.
    int32_t expected;
};

class Avx2Rule : public testing::TestWithParam<Case> {};

TEST_P(Avx2Rule, Answers) { EXPECT_EQ(Avx2Usable(GetParam().bits), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, Avx2Rule,
    testing::Values(Case{"everything", {kAvx | kOsxsave | kFma, kAvx2, 0x7, 0x7}, 1},
                    Case{"no_osxsave", {kAvx | kFma, kAvx2, 0x7, 0x7}, 0},
                    Case{"no_avx2", {kAvx | kOsxsave | kFma, 0, 0x7, 0x7}, 0},
                    Case{"no_avx", {kOsxsave | kFma, kAvx2, 0x7, 0x7}, 0},
                    Case{"state_not_supported", {kAvx | kOsxsave | kFma, kAvx2, 0x3, 0x7}, 0},
                    Case{"state_not_enabled_by_the_system", {kAvx | kOsxsave | kFma, kAvx2, 0x7, 0x3}, 0},
                    Case{"no_fma", {kAvx | kOsxsave, kAvx2, 0x7, 0x7}, 0}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// The AVX-512 bits share the second field with kAvx2. kAvx512All is the full set the positive case
// needs, and kAvxLeaf1 holds the first-field bits that both rules need.
constexpr uint32_t kAvx512F = 1u << 16, kAvx512Dq = 1u << 17, kAvx512Bw = 1u << 30, kAvx512Vl = 1u << 31;
constexpr uint32_t kAvx512All = kAvx2 | kAvx512F | kAvx512Dq | kAvx512Bw | kAvx512Vl;
constexpr uint32_t kAvxLeaf1 = kAvx | kOsxsave | kFma;

class Avx512Rule : public testing::TestWithParam<Case> {};

TEST_P(Avx512Rule, Answers) { EXPECT_EQ(Avx512Usable(GetParam().bits), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, Avx512Rule,
    testing::Values(Case{"everything", {kAvxLeaf1, kAvx512All, 0xE7, 0xE7}, 1},
                    Case{"no_f", {kAvxLeaf1, kAvx512All & ~kAvx512F, 0xE7, 0xE7}, 0},
                    Case{"no_vl", {kAvxLeaf1, kAvx512All & ~kAvx512Vl, 0xE7, 0xE7}, 0},
                    Case{"no_dq", {kAvxLeaf1, kAvx512All & ~kAvx512Dq, 0xE7, 0xE7}, 0},
                    Case{"no_bw", {kAvxLeaf1, kAvx512All & ~kAvx512Bw, 0xE7, 0xE7}, 0},
                    Case{"no_avx2", {kAvxLeaf1, kAvx512All & ~kAvx2, 0xE7, 0xE7}, 0},
                    Case{"no_fma", {kAvx | kOsxsave, kAvx512All, 0xE7, 0xE7}, 0},
                    Case{"no_osxsave", {kAvx | kFma, kAvx512All, 0xE7, 0xE7}, 0},
                    Case{"opmask_not_saved", {kAvxLeaf1, kAvx512All, 0xE7, 0xC7}, 0},
                    Case{"upper_zmm_halves_not_saved", {kAvxLeaf1, kAvx512All, 0xE7, 0xA7}, 0},
                    Case{"upper_zmm_registers_not_saved", {kAvxLeaf1, kAvx512All, 0xE7, 0x67}, 0},
                    Case{"zmm_state_not_supported", {kAvxLeaf1, kAvx512All, 0x07, 0x07}, 0},
                    Case{"ymm_state_not_enabled", {kAvxLeaf1, kAvx512All, 0xE7, 0xE3}, 0}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// This test reads the real processor, so it checks only what holds on any machine: the answer is 0
// or 1, a second call gives the same answer, and AVX-512 is never reported without AVX2.
TEST(HasAvx512, IsComputedOnceAndStableAndImpliesAvx2) {
    const int32_t first = HasAvx512();
    EXPECT_TRUE(first == 0 || first == 1);
    EXPECT_EQ(HasAvx512(), first);
    if (first) {
        EXPECT_EQ(HasAvx2(), 1);
    }
}

TEST(HasAvx2, IsComputedOnceAndStable) {
    const int32_t first = HasAvx2();
    EXPECT_TRUE(first == 0 || first == 1);
    EXPECT_EQ(HasAvx2(), first);
}

}  // namespace
