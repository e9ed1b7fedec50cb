// The shown preview follows the original image: moved while the preview
// shows, the preview must change at once and equal, byte for byte, the
// preview after Show Engrave off and on, with the live art drawn from the image
// (stipple dots, dash and crop pieces) following it before the preview is
// drawn; a move undone gives the preview back.
// An original the preview cannot be laid over (rotated, skewed, its pixels not
// square) is refused with an alert that says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "host_files.h"
#include "preview_script_fixture.h"

namespace host_tests {
namespace {

struct OriginalEdit {
    const char* name;
    const char* example;  // the bundled example's document
    const char* make;     // the live art made before Show Engrave
    const char* edit;     // while the preview shows
    bool changes;      // the preview differs from the one before the edit
};

void PrintTo(const OriginalEdit& edit, std::ostream* out) { *out << edit.name; }

const OriginalEdit kOriginalEdits[] = {
    {"Moved", "engrave", "", "move [*]/0 30 -12\n", true},
    {"MovedHalfOutOfView", "engrave", "", "move [*]/0 -200 0\n", true},
    {"MoveUndone", "engrave", "", "move [*]/0 30 -12\nundo\n", false},
    {"StippleArtMoved", "stipple", "select Stipple/0\nflyout-command 134\n", "move [*]/0 20 0\n", true},
    {"DashArtMoved", "dash", "layer Lines\npanel-type 14 50\n", "move [*]/0 20 0\n", true},
    {"CropWithImageMoved", "crop", "select Hatch\ndialog \"type 4 45, ok\"\nflyout 117\n", "move [*]/0 20 0\n",
     true},
};

// The bundled example in the suite's folder.
class OriginalImageTest : public PreviewScriptTest {
protected:
    static void SetUpTestSuite() {
        PreviewScriptTest::SetUpTestSuite();
        for (const char* example : {"engrave", "stipple", "dash", "crop"})
            std::filesystem::copy_file(
                std::filesystem::path(VELMAR_SOURCE_DIR) / "examples" / (std::string(example) + ".json"),
                folder_ / (std::string(example) + ".json"));
    }
};

class OriginalImagePreview : public OriginalImageTest, public ::testing::WithParamInterface<OriginalEdit> {};

TEST_P(OriginalImagePreview, FollowsTheOriginalAtOnce) {
    const OriginalEdit& row = GetParam();
    const std::string n = row.name;
    std::string output;
    ASSERT_TRUE(RunScript(n,
                          std::string("open ") + row.example +
                              ".json\nstart\nselect Original/0\nflyout 101\n"
                              "dialog \"type 4 2, ok\"\nflyout 102\n" +
                              row.make + "flyout 138\npreview " + n + "-before.png\n" + row.edit + "preview " + n +
                              "-after.png\nflyout 138\nflyout 138\npreview " + n + "-afresh.png\nshutdown\n",
                          &output))
        << output;
    const GrayImage before = ReadPreview(n + "-before"), after = ReadPreview(n + "-after");
    const GrayImage afresh = ReadPreview(n + "-afresh");
    ASSERT_GT(before.width, 100);
    if (row.changes)
        EXPECT_NE(after.pixels, before.pixels) << "the shown preview stayed as it was";
    else
        EXPECT_EQ(after.pixels, before.pixels) << "not as before: " << after.Distance(before);
    ASSERT_EQ(after.width, afresh.width);
    ASSERT_EQ(after.height, afresh.height);
    EXPECT_EQ(after.pixels, afresh.pixels) << "Show Engrave off and on: " << after.Distance(afresh);
}

INSTANTIATE_TEST_SUITE_P(Edits, OriginalImagePreview, ::testing::ValuesIn(kOriginalEdits),
                         [](const ::testing::TestParamInfo<OriginalEdit>& edit) { return std::string(edit.param.name); });

// A document saved with its preview shown at another zoom keeps that preview
// when opened and selected in: only an edit renders it anew.
TEST_F(OriginalImageTest, AStoredPreviewStaysAsOpened) {
    std::string output;
    ASSERT_TRUE(RunScript("stored",
                          "open engrave.json\nstart\nselect Original/0\nflyout 101\nzoom 8\nflyout 138\n"
                          "preview stored.png\nsave stored.json\nshutdown\n",
                          &output))
        << output;
    ASSERT_TRUE(RunScript("opened", "open stored.json\nstart\nselect Lines/0\npreview opened.png\nshutdown\n", &output))
        << output;
    const GrayImage stored = ReadPreview("stored"), opened = ReadPreview("opened");
    ASSERT_GT(stored.width, 100);
    EXPECT_EQ(opened.width, stored.width);
    EXPECT_EQ(opened.pixels, stored.pixels);
}

struct OriginalMatrix {
    const char* name;
    const char* matrix;  // the example's raster matrix, 0.5 points a pixel
    bool upright;        // the preview is laid over it
    bool stippled;       // a stipple's dots are laid over it
};

void PrintTo(const OriginalMatrix& row, std::ostream* out) { *out << row.name; }

const OriginalMatrix kOriginalMatrices[] = {
    {"Upright", "0.5,0,0,0.5,-75.0,100.0", true, true},
    {"Mirrored", "-0.5,0,0,0.5,75.0,100.0", true, false},
    {"Rotated", "0.35355,0.35355,-0.35355,0.35355,-75.0,100.0", false, false},
    {"Skewed", "0.5,0,0.2,0.5,-75.0,100.0", false, false},
    {"PixelsNotSquare", "0.5,0,0,0.6,-75.0,100.0", false, false},
};

class OriginalImageMatrix : public OriginalImageTest, public ::testing::WithParamInterface<OriginalMatrix> {
protected:
    // The example with the row's matrix given to its original image, as N.json.
    void WriteExample(const std::string& example, const std::string& n) {
        std::string text = ReadWholeFile(folder_ / (example + ".json"));
        const std::string upright = "\"matrix\":[0.5,0,0,0.5,-75.0,100.0]";
        const size_t at = text.find(upright);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, upright.size(), std::string("\"matrix\":[") + GetParam().matrix + "]");
        std::ofstream(folder_ / (n + ".json")) << text;
    }
};

TEST_P(OriginalImageMatrix, ShowEngraveSaysWhyNoPreviewIsMade) {
    const OriginalMatrix& row = GetParam();
    const std::string n = std::string("matrix-") + row.name;
    WriteExample("engrave", n);
    std::string output;
    const bool ran = RunScript(
        n, "open " + n + ".json\nstart\nselect Original/0\nflyout 101\nflyout 138\npreview " + n + ".png\n", &output);
    const bool alerted =
        output.find("alert: The original image is rotated, skewed or its pixels are not square") != std::string::npos;
    EXPECT_EQ(ran, row.upright) << output;
    EXPECT_EQ(alerted, !row.upright) << output;
}

// A stipple over an original it cannot lay its dots over says why it has none.
TEST_P(OriginalImageMatrix, StippleNewSaysWhyItHasNoDots) {
    const OriginalMatrix& row = GetParam();
    const std::string n = std::string("stipple-") + row.name;
    WriteExample("stipple", n);
    std::string output;
    ASSERT_TRUE(RunScript(n,
                          "open " + n + ".json\nstart\nselect Original/0\nflyout 101\nselect Stipple/0\n"
                          "flyout-command 134\nsvg " + n + ".svg\nshutdown\n",
                          &output))
        << output;
    const bool alerted = output.find("alert: The stipple cannot be laid over an original image") != std::string::npos;
    EXPECT_EQ(alerted, !row.stippled) << output;
    const size_t dots = SortedLines(folder_ / (n + ".svg")).size();
    if (row.stippled)
        EXPECT_GT(dots, 1000u);
    else
        EXPECT_LT(dots, 20u);
}

INSTANTIATE_TEST_SUITE_P(Matrices, OriginalImageMatrix, ::testing::ValuesIn(kOriginalMatrices),
                         [](const ::testing::TestParamInfo<OriginalMatrix>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace host_tests
