// Edit > Undo and Edit > Redo after each kind of step a user takes while the
// engraving preview shows, through the command-line host over the bundled
// examples: the preview shown after `undo` is the one shown before the step
// and equals a fresh render of the document as the undo left it (saved, then
// opened in a new session and shown), and after `redo` likewise the one shown
// after the step.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "preview_script_fixture.h"

namespace host_tests {
namespace {

// Assigns the examples' gray raster as the original image at a line interval
// of 2 points.
const char kAssignOriginalAtTwoPoints[] = "select Original/0\nflyout 101\ndialog \"type 4 2, ok\"\nflyout 102\n";

struct UndoRow {
    const char* name;
    const char* document;  // a bundled example
    const char* view;      // after opening; the document does not keep its view
    const char* prep;      // after assigning the original, before Show Engrave
    const char* step;      // the user's step while the preview shows
};

void PrintTo(const UndoRow& row, std::ostream* out) { *out << row.name; }

const UndoRow kUndoRows[] = {
    // The host's own edits.
    {"LineMoved", "engrave.json", "", "", "move Lines/3 5 0\n"},
    {"StrokeWidthSet", "engrave.json", "", "", "stroke-width Lines/2 2\n"},
    {"LayerHidden", "engrave.json", "", "", "hide-layer Lines\n"},
    // Panel edits of the plug-in's settings.
    {"WaveAmplitude", "engrave.json", "", "layer Lines\n", "panel-type 22 0.5\n"},
    {"LevelNodeAdded", "engrave.json", "", "layer Lines\n", "panel-double-click below 0 \"type 4 50, type 6 30, ok\"\n"},
    {"DashLevel", "dash.json", "", "layer Lines\n", "panel-type 14 50\n"},
    {"FusingTicked", "fusing.json", "zoom 4\n", "layer Fused\n", "panel-click 23\n"},
    // Flyout commands and their dialogs.
    {"LineInterval", "engrave.json", "", "", "dialog \"type 4 3, ok\"\nflyout 102\n"},
    {"CropWithImage", "crop.json", "", "select Shape\nflyout 113\n", "select Hatch\ndialog \"type 4 60, ok\"\nflyout 117\n"},
    {"StippleNew", "stipple.json", "", "", "select Stipple/0\nflyout-command 134\n"},
    {"StippleReleased", "stipple.json", "", "select Stipple/0\nflyout-command 134\n",
     "select Stipple/0\nflyout-command 135\n"},
    {"StreamlineParameters", "streamlines.json", "", "",
     "select Streamlines/0\ndialog \"type 6 10, type 8 15, ok\"\nflyout 127\n"},
    {"StreamlinesReleased", "streamlines.json", "", "", "select Streamlines/0\nflyout 128\n"},
    // Live art's lines moved: dash and fused lines.
    {"DashLineMoved", "dash.json", "", "layer Lines\npanel-type 14 50\n", "move Lines/3 4 0\n"},
    {"FusedLineMoved", "fusing.json", "zoom 4\n", "", "move Fused/1 3 0\n"},
    // A tool gesture: the spiro blend tool drags a rail's anchor.
    {"SpiroBlendDrag", "spiro-blend.json", "", "tool \"Spiro Blend Tool\"\nclick 0 101\n",
     "press-drag 0 30.5 0 42.5 6\n"},
};

class UndoRedoPreview : public PreviewScriptTest, public ::testing::WithParamInterface<UndoRow> {
protected:
    static void SetUpTestSuite() {
        PreviewScriptTest::SetUpTestSuite();
        for (const char* name :
             {"engrave.json", "dash.json", "fusing.json", "crop.json", "stipple.json", "streamlines.json",
              "spiro-blend.json"})
            std::filesystem::copy_file(std::filesystem::path(VELMAR_SOURCE_DIR) / "examples" / name, folder_ / name);
    }

    // A fresh render of a saved document: opened in a new session, its stored
    // preview hidden and shown again by Show Engrave.
    static GrayImage FreshRender(const UndoRow& row, const std::string& name) {
        std::string output;
        EXPECT_TRUE(RunScript(name + "-fresh",
                              "open " + name + ".json\nstart\n" + row.view + "flyout 138\nflyout 138\npreview " + name +
                                  "-fresh.png\nshutdown\n",
                              &output))
            << output;
        return ReadPreview(name + "-fresh");
    }
};

TEST_P(UndoRedoPreview, ShowsWhatAFreshRenderShows) {
    const UndoRow& row = GetParam();
    const std::string n = row.name;
    std::string output;
    ASSERT_TRUE(RunScript(n,
                          std::string("open ") + row.document + "\nstart\n" + row.view + kAssignOriginalAtTwoPoints +
                              row.prep + "flyout 138\npreview " + n + "-shown.png\n" + row.step + "preview " + n +
                              "-stepped.png\nundo\npreview " + n + "-undone.png\nsave " + n + "-undone.json\nredo\npreview " +
                              n + "-redone.png\nsave " + n + "-redone.json\nshutdown\n",
                          &output))
        << output;
    const GrayImage shown = ReadPreview(n + "-shown"), stepped = ReadPreview(n + "-stepped");
    const GrayImage undone = ReadPreview(n + "-undone"), redone = ReadPreview(n + "-redone");
    ASSERT_GT(shown.width, 100);
    // A new line interval gives the preview another grid.
    EXPECT_NE(stepped.pixels, shown.pixels) << "the step left the preview as it was";
    EXPECT_EQ(undone.width, shown.width);
    EXPECT_EQ(redone.width, stepped.width);
    EXPECT_EQ(undone.pixels, shown.pixels) << "undo: " << undone.Distance(shown);
    EXPECT_EQ(redone.pixels, stepped.pixels) << "redo: " << redone.Distance(stepped);
    const GrayImage undoneFresh = FreshRender(row, n + "-undone"), redoneFresh = FreshRender(row, n + "-redone");
    EXPECT_EQ(undone.pixels, undoneFresh.pixels) << "undo, fresh render: " << undone.Distance(undoneFresh);
    EXPECT_EQ(redone.pixels, redoneFresh.pixels) << "redo, fresh render: " << redone.Distance(redoneFresh);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfStep, UndoRedoPreview, ::testing::ValuesIn(kUndoRows),
                         [](const ::testing::TestParamInfo<UndoRow>& row) { return std::string(row.param.name); });

// An undo that hides the preview again, or its layer hidden by hand, leaves a
// preview the user does not see and the plug-in no longer keeps up to date:
// the host writes none of it and says why (it wrote the stale pixels). Shown
// again by redo, it is written.
TEST_F(UndoRedoPreview, AHiddenPreviewIsNotWritten) {
    const char* const said = "the preview is hidden (Show Engrave shows it): the user sees none of it";
    const std::string shown = std::string("open engrave.json\nstart\n") + kAssignOriginalAtTwoPoints +
                              "flyout 138\nflyout 138\nflyout 138\n";
    for (const char* hide : {"undo\n", "hide-layer [$]\n"}) {
        std::string output;
        EXPECT_FALSE(RunScript("hidden", shown + hide + "preview hidden.png\n", &output)) << hide << output;
        EXPECT_NE(output.find(said), std::string::npos) << hide << output;
    }
    std::string output;
    EXPECT_TRUE(RunScript("redone", shown + "undo\nredo\npreview redone.png\n", &output)) << output;
    EXPECT_GT(ReadPreview("redone").width, 100);
}

}  // namespace
}  // namespace host_tests
