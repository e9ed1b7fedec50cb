// A wave token in a layer's title ("[~length,amplitude~]", millimetres) gives
// the layer the wave the Engrave Panel would give it for the same numbers
// typed: held to the panel's range at the document's line interval (amplitude
// 0 .. the interval, wave length at least a tenth of it), so that "[~3,1e9~]"
// draws no vertical bars across the page. For each row the command-line host
// shows the preview of the layer titled with the token and of the same values
// typed into the panel: the two are the same, byte for byte, and the panel
// shows the held values for the token.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "preview_script_fixture.h"

namespace host_tests {
namespace {

// The bundled example's original image at a line interval of 2 points: the
// panel's range is then amplitude 0 .. 0.71 mm, wave length 0.07 mm and above.
const char kPrepared[] =
    "open engrave.json\nstart\nselect Original/0\nflyout 101\ndialog \"type 4 2, ok\"\nflyout 102\n";

struct HeldToken {
    const char* name;
    const char* token;
    const char* typed;      // the same wave typed into the panel (nothing: no wave)
    const char* amplitude;  // what the panel's amplitude edit shows for the token
    const char* length;     // and its wave length edit ("" while there is no wave)
};

void PrintTo(const HeldToken& row, std::ostream* out) { *out << row.name; }

const HeldToken kHeldTokens[] = {
    {"AmplitudeBeyondTheInterval", "[~3,1e9~]", "panel-type 22 1e9\npanel-type 20 3\n", "0.71", "3"},
    {"NegativeAmplitude", "[~3,-5~]", "", "0", ""},
    {"WaveLengthNearZero", "[~1e-9,0.3~]", "panel-type 22 0.3\npanel-type 20 1e-9\n", "0.3", "0.07"},
    {"NegativeWaveLength", "[~-3,0.3~]", "panel-type 22 0.3\npanel-type 20 -3\n", "0.3", "0.07"},
    {"WithinTheRange", "[~3,0.5~]", "panel-type 22 0.5\npanel-type 20 3\n", "0.5", "3"},
};

class WaveTokenCli : public PreviewScriptTest, public ::testing::WithParamInterface<HeldToken> {
protected:
    static void SetUpTestSuite() {
        PreviewScriptTest::SetUpTestSuite();
        std::filesystem::copy_file(std::filesystem::path(VELMAR_SOURCE_DIR) / "examples" / "engrave.json",
                                   folder_ / "engrave.json");
    }
};

TEST_P(WaveTokenCli, DrawsTheWaveThePanelWouldGiveTheSameNumbers) {
    const HeldToken& row = GetParam();
    const std::string n = row.name;
    const std::string title = std::string("Lines ") + row.token;
    std::string output;
    ASSERT_TRUE(RunScript(n + "-token",
                          std::string(kPrepared) + "rename-layer Lines \"" + title + "\"\nlayer \"" + title +
                              "\"\npanel-read 22\npanel-read 20\nflyout 138\npreview " + n + "-token.png\nshutdown\n",
                          &output))
        << output;
    EXPECT_NE(output.find(std::string("panel 22: \"") + row.amplitude + "\""), std::string::npos) << output;
    EXPECT_NE(output.find(std::string("panel 20: \"") + row.length + "\""), std::string::npos) << output;
    std::string typed;
    ASSERT_TRUE(RunScript(n + "-typed",
                          std::string(kPrepared) + "layer Lines\n" + row.typed + "flyout 138\npreview " + n +
                              "-typed.png\nshutdown\n",
                          &typed))
        << typed;
    const GrayImage token = ReadPreview(n + "-token"), panel = ReadPreview(n + "-typed");
    ASSERT_GT(token.width, 100);
    ASSERT_EQ(token.pixels.size(), panel.pixels.size());
    EXPECT_TRUE(token.pixels == panel.pixels) << "the previews differ: " << token.Distance(panel);
}

INSTANTIATE_TEST_SUITE_P(Tokens, WaveTokenCli, ::testing::ValuesIn(kHeldTokens),
                         [](const ::testing::TestParamInfo<HeldToken>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace host_tests
