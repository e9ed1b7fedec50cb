// Every setting of the Engrave Panel, changed while the preview shows, reaches
// the shown preview at once: for each row the command-line host shows the
// engraving preview and makes one edit on the layer current before Show
// Engrave. Made right after the first Show Engrave, the preview must differ
// from the one before the edit and equal, byte for byte, the preview after Show
// Engrave off and on and the preview of the saved document reopened; made once
// the preview was shown again, it must change the preview at once. Hiding and
// showing a layer are held to the same. (The host opens no undo step for panel
// edits, so there is no undo to follow.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "preview_script_fixture.h"

namespace host_tests {
namespace {

// Assigns the bundled examples' gray raster as the original image at a line
// interval of 2 points; the scene documents come with theirs.
const char kAssignExampleOriginal[] = "select Original/0\nflyout 101\ndialog \"type 4 2, ok\"\nflyout 102\n";

struct PanelEdit {
    const char* name;
    const char* document;
    bool assign;       // the document's original image is assigned first
    const char* view;  // after opening; the document does not keep its view
    const char* prep;  // before the first Show Engrave; the current layer is chosen here
    const char* edit;  // right after it, on the layer current before it
};

// Rows are named by their edit in the test's output.
void PrintTo(const PanelEdit& edit, std::ostream* out) { *out << edit.name; }

// Four unpainted paths across the example's lines in a layer "Cuts" above them:
// a divider that draws nothing itself.
const char kCutsLayer[] = R"({"title": "Cuts", "art": [)"
                          R"({"type":"path","closed":false,"style":{"strokePaint":0},"anchors":[)"
                          R"({"point":[-40,-100],"in":[-40,-100],"out":[-40,-100],"corner":1},)"
                          R"({"point":[-30,100],"in":[-30,100],"out":[-30,100],"corner":1}]},)"
                          R"({"type":"path","closed":false,"style":{"strokePaint":0},"anchors":[)"
                          R"({"point":[-10,-100],"in":[-10,-100],"out":[-10,-100],"corner":1},)"
                          R"({"point":[0,100],"in":[0,100],"out":[0,100],"corner":1}]},)"
                          R"({"type":"path","closed":false,"style":{"strokePaint":0},"anchors":[)"
                          R"({"point":[20,-100],"in":[20,-100],"out":[20,-100],"corner":1},)"
                          R"({"point":[30,100],"in":[30,100],"out":[30,100],"corner":1}]}]},)";

const PanelEdit kPanelEdits[] = {
    {"LevelNodeAdded", "engrave.json", true, "", "layer Lines\n",
     "panel-double-click below 0 \"type 4 50, type 6 30, ok\"\n"},
    {"LevelNodeEdited", "engrave.json", true, "",
     "layer Lines\npanel-double-click below 0 \"type 4 50, type 6 100, ok\"\n",
     "panel-double-click 0 0 \"type 6 30, ok\"\n"},
    {"LevelNodeDeleted", "engrave.json", true, "",
     "layer Lines\npanel-double-click below 0 \"type 4 50, type 6 30, ok\"\n", "panel-delete 0\n"},
    // The lines of one layer drawn over those of another: "Cover".
    {"DrawingMode", "crossing.json", false, "", "stroke-width Lines 0.1\nstroke-width Cross 0.1\nlayer Cross\n",
     "panel-pick 6 1\n"},
    {"HeadCapLength", "engrave.json", true, "", "layer Lines\n", "panel-type 8 5\n"},
    {"TailCapLength", "engrave.json", true, "", "layer Lines\n", "panel-type 9 7\n"},
    // The lines' ends lie in the light: long caps show their shape.
    {"HeadCapShape", "engrave.json", true, "", "layer Lines\npanel-type 8 20\npanel-type 9 20\n", "panel-pick 7 1\n"},
    {"TailCapShape", "engrave.json", true, "", "layer Lines\npanel-type 8 20\npanel-type 9 20\n", "panel-pick 10 1\n"},
    {"WaveAmplitude", "engrave.json", true, "", "layer Lines\n", "panel-type 22 0.5\n"},
    {"WaveLength", "engrave.json", true, "", "layer Lines\npanel-type 22 0.5\n", "panel-type 20 3\n"},
    {"FusingTicked", "fusing.json", true, "zoom 4\n", "layer Fused\npanel-click 23\n", "panel-click 23\n"},
    {"FusingCleared", "fusing.json", true, "zoom 4\n", "layer Fused\n", "panel-click 23\n"},
    {"DashLevel", "dash.json", true, "", "layer Lines\n", "panel-type 14 50\n"},
    {"DashLevelCleared", "dash.json", true, "", "layer Lines\npanel-type 14 50\n", "panel-type 14 0\n"},
    {"DashSize", "dash.json", true, "", "layer Lines\npanel-type 14 50\n", "panel-type 16 1.5\n"},
    {"DividerName", "dash-cuts.json", true, "", "layer Lines\npanel-type 14 30\n", "panel-type 24 Cuts\n"},
    {"DividerNameCleared", "dash-cuts.json", true, "", "layer Lines\npanel-type 14 30\npanel-type 24 Cuts\n",
     "panel-type 24 \"\"\n"},
    {"SublayerLevelNode", "sublayer.json", false, "", "layer Sub\n",
     "panel-double-click below 0 \"type 4 50, type 6 30, ok\"\n"},
    {"LayerHidden", "engrave.json", true, "", "layer Lines\n", "hide-layer Lines\n"},
    {"LayerShown", "engrave.json", true, "", "layer Lines\nhide-layer Lines\n", "show-layer Lines\n"},
    {"SublayerHidden", "sublayer.json", false, "", "layer Sub\n", "hide-layer Sub\n"},
    // A layer's title is its group art's name, where a wave token is read.
    {"WaveTokenInTheTitle", "engrave.json", true, "", "layer Lines\n", "rename-layer Lines \"Lines [~3,0.6~]\"\n"},
    {"WaveTokenTakenFromTheTitle", "engrave.json", true, "", "rename-layer Lines \"Lines [~3,0.6~]\"\n",
     "rename-layer \"Lines [~3,0.6~]\" Lines\n"},
};

class PanelEditPreview : public PreviewScriptTest, public ::testing::WithParamInterface<PanelEdit> {
protected:
    static void SetUpTestSuite() {
        PreviewScriptTest::SetUpTestSuite();
        for (const char* name : {"engrave.json", "dash.json", "fusing.json"})
            std::filesystem::copy_file(std::filesystem::path(VELMAR_SOURCE_DIR) / "examples" / name, folder_ / name);
        for (const char* name : {"crossing.json", "sublayer.json"}) CopySceneDocument(name, name);
        std::string text = ReadWholeFile(folder_ / "dash.json");
        const size_t layers = text.find('[', text.find("\"layers\""));
        ASSERT_NE(layers, std::string::npos);
        text.insert(layers + 1, kCutsLayer);
        std::ofstream(folder_ / "dash-cuts.json") << text;
    }

    // The row's document opened and started, its view set, its original
    // assigned and its preparation made.
    static std::string Prepared(const PanelEdit& row) {
        return std::string("open ") + row.document + "\nstart\n" + row.view +
               (row.assign ? kAssignExampleOriginal : "") + row.prep;
    }
};

// The first update after the first Show Engrave renders the whole preview. The
// document is saved with its preview hidden: Show Engrave after reopening then
// renders it (over a shown preview it would hide the stored one).
TEST_P(PanelEditPreview, ShowsAtOnceAsAFreshRenderWould) {
    const PanelEdit& row = GetParam();
    const std::string n = row.name;
    std::string output;
    ASSERT_TRUE(RunScript(n,
                          Prepared(row) + "flyout 138\npreview " + n + "-before.png\n" + row.edit + "preview " + n +
                              "-after.png\nflyout 138\nsave " + n + ".json\nflyout 138\npreview " + n +
                              "-afresh.png\nshutdown\n",
                          &output))
        << output;
    ASSERT_TRUE(RunScript(
        n + "-reopened",
        "open " + n + ".json\nstart\n" + row.view + "flyout 138\npreview " + n + "-reopened.png\nshutdown\n", &output))
        << output;
    const GrayImage before = ReadPreview(n + "-before"), after = ReadPreview(n + "-after");
    const GrayImage afresh = ReadPreview(n + "-afresh"), reopened = ReadPreview(n + "-reopened");
    ASSERT_GT(before.width, 100);
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    ASSERT_EQ(afresh.pixels.size(), before.pixels.size());
    ASSERT_EQ(reopened.pixels.size(), before.pixels.size());
    EXPECT_NE(after.pixels, before.pixels) << "the edit left the shown preview as it was";
    EXPECT_EQ(after.pixels, afresh.pixels) << "Show Engrave off and on: " << after.Distance(afresh);
    EXPECT_EQ(after.pixels, reopened.pixels) << "the saved document reopened: " << after.Distance(reopened);
}

// Once the preview has been shown again, an edit's update renders only what the
// change tracking finds changed, so a setting the settings checksum missed would
// change nothing here. Its tones are solved again around the changed lines only,
// while a full solve also moves pixels far from them (the solver's steps reach
// well beyond the lines), so this preview is held to differ from the one before
// the edit, not to equal a full render.
TEST_P(PanelEditPreview, ShowsAtOnceAfterThePreviewWasShownAgain) {
    const PanelEdit& row = GetParam();
    const std::string n = std::string(row.name) + "-again";
    std::string output;
    ASSERT_TRUE(RunScript(n,
                          Prepared(row) + "flyout 138\nflyout 138\nflyout 138\npreview " + n + "-before.png\n" +
                              row.edit + "preview " + n + "-after.png\nshutdown\n",
                          &output))
        << output;
    const GrayImage before = ReadPreview(n + "-before"), after = ReadPreview(n + "-after");
    ASSERT_GT(before.width, 100);
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    EXPECT_NE(after.pixels, before.pixels) << "the edit left the shown preview as it was";
}

INSTANTIATE_TEST_SUITE_P(EverySetting, PanelEditPreview, ::testing::ValuesIn(kPanelEdits),
                         [](const ::testing::TestParamInfo<PanelEdit>& edit) { return std::string(edit.param.name); });

// The first Show Engrave makes the preview layer "[$]" and leaves the user's
// layer current: the panel goes on showing that layer's settings, not those of
// the preview layer, which nothing draws.
class FirstShowEngrave : public PreviewScriptTest {};

TEST_F(FirstShowEngrave, KeepsTheUsersLayerInThePanel) {
    CopySceneDocument("ramp-lines.json", "ramp.json");
    std::string output;
    ASSERT_TRUE(RunScript("current",
                          "open ramp.json\nstart\nlayer Lines\npanel-type 22 0.5\nflyout 138\npanel-read 22\n"
                          "shutdown\n",
                          &output))
        << output;
    EXPECT_NE(output.find("panel 22: \"0.5\""), std::string::npos) << output;
}

}  // namespace
}  // namespace host_tests
