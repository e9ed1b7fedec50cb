// Copy, cut, paste and duplicate of live art through the command-line host, on
// the bundled examples as their scripts leave them: a copy is live art that
// draws what a refresh of it draws, within a document, into another layer and
// into another document, and after save and reopen.
#include <gtest/gtest.h>

#include <string>

#include "example_sessions.h"

namespace host_tests {
namespace {

using ClipboardCli = ExampleSessions;

TEST_F(ClipboardCli, ACopyOfLiveArtDrawsWhatARefreshDraws) {
    struct Case {
        const char* example;
        const char* actions;
        const char* layers;  // the layers whose live art a refresh updates
    };
    const Case cases[] = {
        {"stipple", "copy Stipple/0; layer Original; paste", "Stipple Original"},
        {"stipple", "duplicate Stipple/0 -60 0", "Stipple"},
        {"stipple", "copy Stipple/0; open-window out/dash.json; layer Original; paste", "Lines Original"},
        {"crop", "copy Shape/0; layer Original; paste", "Shape Original"},
        {"crop", "duplicate Hatch/0 20 -20", "Hatch"},
        {"streamlines", "duplicate Streamlines/0 30 0", "Streamlines"},
        {"spiro-blend", "copy Blend/0; layer Original; paste; move Original/0 0 -40", "Blend Original"},
        {"dash", "duplicate Lines/3 0 -12", "Lines"},
    };
    MakeExample("dash");
    int row = 0;
    for (const Case& c : cases) {
        const std::string name = c.example, out = "copy" + std::to_string(row++);
        MakeExample(name);
        Session("open out/" + name + ".json; svg " + out + "-before.svg", out + "-before");
        const std::string refresh = "select " + std::string(c.layers) + "; flyout 140";
        Session("open-window out/" + name + ".json; start; " + c.actions + "; svg " + out + ".svg; save " + out +
                    ".json; " + refresh + "; svg " + out + "-refreshed.svg; open " + out + ".json; " + refresh +
                    "; svg " + out + "-reopened.svg",
                out);
        EXPECT_GT(SvgPaths(out + ".svg"), SvgPaths(out + "-before.svg")) << c.actions;
        EXPECT_TRUE(File(out + ".svg") == File(out + "-refreshed.svg")) << c.actions;
        EXPECT_TRUE(File(out + ".svg") == File(out + "-reopened.svg")) << c.actions;
    }
}

// Live art drawn from the original image, pasted into a document whose image
// lies elsewhere or whose line interval differs, is drawn from that
// document's: before, a crop-with-image copy kept the pieces the other
// document's image and interval had cut, until refreshed.
TEST_F(ClipboardCli, ACopyPastedIntoAnotherDocumentFollowsItsImageAndInterval) {
    MakeExample("crop");
    MakeExample("stipple");
    Session("open out/crop.json; start; move [*]/0 40 0; save moved.json; move [*]/0 -40 0; "
            "dialog \\\"type 4 3, ok\\\"; flyout 102; save widened.json",
            "targets");
    int row = 0;
    for (const char* target : {"moved.json", "widened.json"}) {
        for (const char* source : {"crop Hatch/0", "stipple Stipple/0"}) {
            const std::string s = source, out = "into" + std::to_string(row++);
            const std::string example = s.substr(0, s.find(' ')), art = s.substr(s.find(' ') + 1);
            Session("open-window out/" + example + ".json; start; copy " + art + "; open-window " + target +
                        "; layer Original; paste; svg " + out + ".svg; select Original; flyout 140; svg " + out +
                        "-refreshed.svg",
                    out);
            EXPECT_TRUE(File(out + ".svg") == File(out + "-refreshed.svg")) << source << " into " << target;
        }
    }
}

// The preview raster, unlocked and pasted into a layer of lines, is no line
// art: the preview stays as it was, and the layer's raster stays the preview.
TEST_F(ClipboardCli, APastedCopyOfThePreviewChangesNoPixel) {
    MakeExample("stipple");
    Session("open out/stipple.json; start; unlock-all; copy [$]/0; layer Lines; paste; preview pasted.png; "
            "svg pasted.svg; save pasted.json; open pasted.json; flyout 138; flyout 138; preview reopened.png",
            "pasted");
    Session("open out/stipple.json; svg before.svg", "before");
    EXPECT_TRUE(File("pasted.png") == File("out/stipple-preview.png"));
    EXPECT_TRUE(File("reopened.png") == File("out/stipple-preview.png"));
    EXPECT_TRUE(File("pasted.svg") == File("before.svg"));
}

// A stipple art whose source was cut (or deleted) shows no dots: before, the
// dots stayed where the source had been, in the preview and in the saved
// document, with nothing left that they could follow.
TEST_F(ClipboardCli, CuttingAStipplesSourceTakesItsDots) {
    MakeExample("stipple");
    Session("open out/stipple.json; svg before.svg; start; cut Stipple/0/edit/0; svg cut.svg; save cut.json; "
            "undo; svg undone.svg; open cut.json; layer Stipple; paste; svg pasted.svg",
            "cut");
    const size_t dots = SvgPaths("before.svg") - SvgPaths("cut.svg");
    EXPECT_GT(dots, 1000u);
    Session("open cut.json; svg reopened.svg", "reopened");
    EXPECT_TRUE(File("reopened.svg") == File("cut.svg"));
    EXPECT_TRUE(File("undone.svg") == File("before.svg"));
    // The source pasted on its own is a plain path again: one more path.
    EXPECT_EQ(SvgPaths("pasted.svg"), SvgPaths("cut.svg") + 1);
}

}  // namespace
}  // namespace host_tests
