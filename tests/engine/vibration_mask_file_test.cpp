// The mask file the build installs beside the module, and the loader finding it
// in the module's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <vector>

#include "engine/vibration_mask.h"
#include "scratch_files.h"
#include "shell/plugin_globals.h"
#include "shell/result_codes.h"
#include "win32/standin.h"

namespace {

std::filesystem::path InstalledMaskPath() {
    return std::filesystem::path(VELMAR_MODULE_PATH).parent_path() / kVibrationMaskFileName;
}

// The module handle that the loader asks for its folder, for the length of a test.
class ScopedModuleHandle {
public:
    explicit ScopedModuleHandle(HMODULE handle) : saved_(gModuleHandle) { gModuleHandle = handle; }
    ~ScopedModuleHandle() { gModuleHandle = saved_; }
    ScopedModuleHandle(const ScopedModuleHandle&) = delete;
    ScopedModuleHandle& operator=(const ScopedModuleHandle&) = delete;

private:
    HMODULE saved_;
};

TEST(VibrationMaskFileTest, TheMaskBesideTheModuleIsFoundThroughTheModulesOwnPath) {
    HMODULE module = StandInLoadModuleResources(VELMAR_MODULE_PATH);
    ASSERT_NE(module, nullptr) << StandInLastLoadError();
    {
        ScopedModuleHandle handle(module);
        VibrationMask mask;
        EXPECT_EQ(mask.Load(), 0);
        EXPECT_EQ(mask.m_loaded, 1u);
        ASSERT_NE(mask.m_mask, nullptr);
        EXPECT_EQ(std::vector<uint8_t>(mask.m_mask, mask.m_mask + kVibrationMaskBytes),
                  engine_test::ReadFileBytes(InstalledMaskPath().string()));
    }
    StandInFreeModuleResources(module);
}

TEST(VibrationMaskFileTest, AFolderWithoutTheMaskAnswers506) {
    // Without a module handle the path is the test program's own: its folder
    // holds no mask.
    ASSERT_FALSE(std::filesystem::exists(std::filesystem::canonical("/proc/self/exe").parent_path() /
                                         kVibrationMaskFileName));
    ScopedModuleHandle handle(nullptr);
    VibrationMask mask;
    EXPECT_EQ(mask.Load(), kErrMaskMissing);
    EXPECT_EQ(mask.m_loaded, 0u);
    EXPECT_EQ(mask.Sample(1, 2, 1.0), 0.0);
}

class InstalledMaskTest : public ::testing::Test {
protected:
    void SetUp() override { bytes = engine_test::ReadFileBytes(InstalledMaskPath().string()); }
    int At(int row, int column) const {
        return bytes[static_cast<size_t>(row % kVibrationMaskSide) * kVibrationMaskSide + column % kVibrationMaskSide];
    }
    std::vector<uint8_t> bytes;
};

TEST_F(InstalledMaskTest, ValuesSpreadOverAllLevelsAroundTheZeroLevel) {
    ASSERT_EQ(static_cast<int64_t>(bytes.size()), kVibrationMaskBytes);
    EXPECT_EQ(*std::min_element(bytes.begin(), bytes.end()), 0);
    EXPECT_EQ(*std::max_element(bytes.begin(), bytes.end()), 255);
    const double mean = std::accumulate(bytes.begin(), bytes.end(), 0.0) / static_cast<double>(bytes.size());
    EXPECT_NEAR(mean, 127.5, 0.5);
    // Spread, not two-valued: more than half the levels occur.
    std::vector<bool> seen(256);
    for (uint8_t b : bytes) seen[b] = true;
    EXPECT_GT(std::count(seen.begin(), seen.end(), true), 128);
}

TEST_F(InstalledMaskTest, ItTilesWithoutASeamAndChangesSmoothly) {
    ASSERT_EQ(static_cast<int64_t>(bytes.size()), kVibrationMaskBytes);
    // Neighbour steps inside the mask, and across its right and bottom edges onto
    // column 0 and row 0 as the sampler wraps.
    int inside = 0, acrossEdge = 0;
    for (int r = 0; r < kVibrationMaskSide; ++r)
        for (int c = 0; c < kVibrationMaskSide; ++c) {
            const int step = std::max(std::abs(At(r, c + 1) - At(r, c)), std::abs(At(r + 1, c) - At(r, c)));
            int& largest = (r == kVibrationMaskSide - 1 || c == kVibrationMaskSide - 1) ? acrossEdge : inside;
            largest = std::max(largest, step);
        }
    EXPECT_LE(acrossEdge, inside);
    // A wobble of about ten cells per period: no step of more than a quarter of
    // the range.
    EXPECT_LE(inside, 64);
}

}  // namespace
