// The processor test's rule, on made-up feature bits.
#include <gtest/gtest.h>

#include "shell/cpu_features.h"

namespace {

constexpr uint32_t kFma = 1u << 12, kOsxsave = 1u << 27, kAvx = 1u << 28, kAvx2 = 1u << 5;

struct Case {
    const char* name;
    CpuFeatureBits bits;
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

TEST(HasAvx2, IsComputedOnceAndStable) {
    const int32_t first = HasAvx2();
    EXPECT_TRUE(first == 0 || first == 1);
    EXPECT_EQ(HasAvx2(), first);
}

}  // namespace
