// A layer's wave as a damaged document stores it ("vib": wave length, then
// amplitude, in millimetres, as the Engrave Panel writes them) reads as a wave
// the panel could have written: a value that is not finite as no wave, the
// others held to the widest range the panel gives at any line interval
// (amplitude up to 400 points, wave length at least a tenth of 0.01 point).
// For each row the preview over the gray ramp (tests/scenes/common/
// ramp-lines.json, at 2 points) is the one of the document storing the held
// wave, and the panel shows the held numbers. A wave the panel wrote at a
// wider line interval than the document has now reads and draws as stored.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "preview_script_fixture.h"
#include "ramp_layer_entry.h"

namespace host_tests {
namespace {

struct StoredWave {
    float length;
    float amplitude;
};

struct DamagedWave {
    const char* name;
    StoredWave stored;
    std::optional<StoredWave> held;  // what it reads as; nothing: no wave
    const char* amplitude;           // what the panel's amplitude edit shows
    const char* length;              // and its wave length edit ("" while there is no wave)
};

void PrintTo(const DamagedWave& row, std::ostream* out) { *out << row.name; }

const float kNotANumber = std::numeric_limits<float>::quiet_NaN();
const float kInfinite = std::numeric_limits<float>::infinity();
// The panel's largest amplitude (400 points) and shortest wave length (a tenth
// of 0.01 point), in millimetres as the panel reckons them.
const float kLargestAmplitude = static_cast<float>(400 * 0.35277777778);
const float kShortestLength = static_cast<float>(0.01 * 0.35277777778 * 0.1);

const DamagedWave kDamagedWaves[] = {
    {"AmplitudeNotANumber", {3, kNotANumber}, std::nullopt, "0", ""},
    {"AmplitudeInfinite", {3, kInfinite}, std::nullopt, "0", ""},
    {"WaveLengthNotANumber", {kNotANumber, 0.3f}, std::nullopt, "0", ""},
    {"WaveLengthInfinite", {-kInfinite, 0.3f}, std::nullopt, "0", ""},
    {"NegativeAmplitude", {3, -5}, std::nullopt, "0", ""},
    {"AmplitudeBeyondAnyInterval", {3, 1e9f}, StoredWave{3, kLargestAmplitude}, "141.11", "3"},
    {"WaveLengthNearZero", {1e-12f, 0.3f}, StoredWave{kShortestLength, 0.3f}, "0.3", "0.00035"},
    {"NegativeWaveLength", {-3, 0.3f}, StoredWave{kShortestLength, 0.3f}, "0.3", "0.00035"},
};

class WaveEntry : public PreviewScriptTest {
protected:
    // The ramp document, its layer "Lines" storing the wave (or none), as
    // NAME.json.
    static void WriteDocument(const std::string& name, const std::optional<StoredWave>& wave) {
        std::vector<uint8_t> bytes(wave ? sizeof(StoredWave) : 0);
        if (wave) std::memcpy(bytes.data(), &*wave, bytes.size());
        const std::string text = RampDocumentWithLayerEntry("vib", bytes);
        ASSERT_FALSE(text.empty());
        std::ofstream(folder_ / (name + ".json")) << text;
    }

    // What the panel's amplitude and wave length edits show for NAME.json.
    static void ExpectPanelShows(const std::string& name, const std::string& amplitude, const std::string& length) {
        std::string output;
        ASSERT_TRUE(RunScript(name + "-panel",
                              "open " + name + ".json\nstart\nlayer Lines\npanel-read 22\npanel-read 20\nshutdown\n",
                              &output))
            << output;
        EXPECT_NE(output.find("panel 22: \"" + amplitude + "\""), std::string::npos) << output;
        EXPECT_NE(output.find("panel 20: \"" + length + "\""), std::string::npos) << output;
    }

    static GrayImage PreviewOf(const std::string& name) { return Preview(name, "open " + name + ".json\nstart\n"); }
};

class DamagedWaveEntry : public WaveEntry, public ::testing::WithParamInterface<DamagedWave> {};

TEST_P(DamagedWaveEntry, ReadsAsAWaveThePanelCouldHaveWritten) {
    const DamagedWave& row = GetParam();
    const std::string n = row.name;
    WriteDocument(n + "-stored", row.stored);
    WriteDocument(n + "-held", row.held);
    ExpectPanelShows(n + "-stored", row.amplitude, row.length);
    const GrayImage stored = PreviewOf(n + "-stored"), held = PreviewOf(n + "-held");
    ASSERT_GT(held.width, 100);
    ASSERT_EQ(stored.pixels.size(), held.pixels.size());
    EXPECT_TRUE(stored.pixels == held.pixels) << "the previews differ: " << stored.Distance(held);
}

INSTANTIATE_TEST_SUITE_P(Entries, DamagedWaveEntry, ::testing::ValuesIn(kDamagedWaves),
                         [](const ::testing::TestParamInfo<DamagedWave>& row) { return std::string(row.param.name); });

// An amplitude of 1.5 mm, written by the panel at a line interval of 5 points,
// is kept at 2 points, where the panel would now allow at most 0.71 mm.
TEST_F(WaveEntry, AWaveWrittenAtAWiderIntervalReadsAsStored) {
    WriteDocument("wider", StoredWave{3, 1.5f});
    WriteDocument("narrowed", StoredWave{3, static_cast<float>(2 * 0.35277777778)});
    WriteDocument("none", std::nullopt);
    ExpectPanelShows("wider", "1.5", "3");
    const GrayImage wider = PreviewOf("wider");
    ASSERT_GT(wider.width, 100);
    EXPECT_NE(wider.pixels, PreviewOf("narrowed").pixels);
    EXPECT_NE(wider.pixels, PreviewOf("none").pixels);
}

}  // namespace
}  // namespace host_tests
