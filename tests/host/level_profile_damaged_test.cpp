// A layer's level profile as a damaged or foreign document stores it (nodes
// unsorted, of one input, beyond 0..100 or not a number) reads as the panel
// keeps a level map: the panel lists the tidy nodes, and the preview over the
// gray ramp (tests/scenes/common/ramp-lines.json) is the one of a document
// storing them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "preview_script_fixture.h"
#include "ramp_layer_entry.h"

namespace host_tests {
namespace {

struct Node {
    float input;
    float output;
};

struct DamagedProfile {
    const char* name;
    std::vector<Node> stored;
    std::vector<Node> tidy;  // what the panel keeps of it
    const char* rows;        // the panel's rows of it
};

void PrintTo(const DamagedProfile& row, std::ostream* out) { *out << row.name; }

const float kNaN = std::nanf("");

const DamagedProfile kDamagedProfiles[] = {
    {"NotANumber", {{kNaN, kNaN}, {50, kNaN}, {30, 60}}, {{30, 60}}, "  30 % | 60 %\n"},
    {"BeyondTheRange", {{-20, 150}, {1e30f, -1e30f}}, {{0, 100}, {100, 0}}, "  0 % | 100 %\n  100 % | 0 %\n"},
    {"Unsorted", {{80, 10}, {20, 90}, {50, 50}}, {{20, 90}, {50, 50}, {80, 10}},
     "  20 % | 90 %\n  50 % | 50 %\n  80 % | 10 %\n"},
    {"OneInputTwice", {{0, 0}, {50, 0}, {50, 100}}, {{0, 0}, {50, 100}}, "  0 % | 0 %\n  50 % | 100 %\n"},
};

class DamagedLevelProfile : public PreviewScriptTest, public ::testing::WithParamInterface<DamagedProfile> {
protected:
    // The ramp document with the profile stored on its layer "Lines", as NAME.json.
    static void WriteDocument(const std::string& name, const std::vector<Node>& nodes) {
        std::vector<uint8_t> bytes(nodes.size() * sizeof(Node));
        if (!nodes.empty()) std::memcpy(bytes.data(), nodes.data(), bytes.size());
        const std::string text = RampDocumentWithLayerEntry("LevelProfile", bytes);
        ASSERT_FALSE(text.empty());
        std::ofstream(folder_ / (name + ".json")) << text;
    }
};

TEST_P(DamagedLevelProfile, ReadsAsThePanelKeepsIt) {
    const DamagedProfile& row = GetParam();
    const std::string n = row.name;
    WriteDocument(n + "-stored", row.stored);
    WriteDocument(n + "-tidy", row.tidy);
    std::string output;
    ASSERT_TRUE(RunScript(n + "-panel", "open " + n + "-stored.json\nstart\nlayer Lines\npanel-read 4\nshutdown\n",
                          &output))
        << output;
    EXPECT_NE(output.find(row.rows), std::string::npos) << output;
    const GrayImage stored = Preview(n + "-stored", "open " + n + "-stored.json\nstart\n");
    const GrayImage tidy = Preview(n + "-tidy", "open " + n + "-tidy.json\nstart\n");
    ASSERT_GT(tidy.width, 100);
    ASSERT_EQ(stored.pixels.size(), tidy.pixels.size());
    EXPECT_EQ(stored.pixels, tidy.pixels) << stored.Distance(tidy);
}

INSTANTIATE_TEST_SUITE_P(Profiles, DamagedLevelProfile, ::testing::ValuesIn(kDamagedProfiles),
                         [](const ::testing::TestParamInfo<DamagedProfile>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace host_tests
