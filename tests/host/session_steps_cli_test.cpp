// Short sessions after which the shown preview no longer matched the document,
// each the shortest form of a long session of tests/tools/session_diff.py.
// Every update solves the whole grid here (VELMAR_PREVIEW_SOLVE_WHOLE_GRID=1),
// so the preview the session shows must equal, byte for byte, the one a fresh
// host renders from the saved document: a difference is art drawn from stale
// state, not the tone an incremental update leaves outside what it solved.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "preview_script_fixture.h"

namespace host_tests {
namespace {

const char kAssignOriginal[] = "select Original/0\nflyout 101\ndialog \"type 4 2, ok\"\nflyout 102\n";

struct SessionSteps {
    const char* name;
    const char* example;  // a bundled example's document
    const char* view;     // the view, set before the first Show Engrave and in the fresh host
    const char* prep;     // before Show Engrave
    const char* steps;    // after it
};

void PrintTo(const SessionSteps& row, std::ostream* out) { *out << row.name; }

const SessionSteps kSessions[] = {
    // A plug-in shut down and started again in the same host registered its
    // groups anew, while its dash art stayed with the old ones: drawn as
    // plain lines.
    {"DashArtAfterThePlugInStartedAgain", "dash.json", "", "layer Lines\npanel-type 14 50\n",
     "shutdown\nstart\nzoom 2\nzoom 0.5\n"},
    {"StippleAndDashAfterThePlugInStartedAgain", "stipple.json", "",
     "select Stipple/0\nflyout-command 134\nlayer Lines\npanel-type 14 30\n", "shutdown\nstart\nmove Lines/3 0 1\n"},
    // A copy on a fusing layer rewrites links of lines away from it, which
    // moves none of their stamps: those lines kept their old ribbons.
    {"FusingLinksRewrittenAwayFromACopy", "fusing.json", "zoom 4\n", "",
     "zoom 2\nzoom 0.5\nduplicate Fused/5 -2.94 2.14\n"},
    // Beside a very wide line on a fusing layer, whose links reach three lines
    // away, edits left a line that lost its partner to a closer one unlinked,
    // where the saved document opened again linked it to the wide line.
    {"FusingBesideAVeryWideLine", "fusing.json", "zoom 4\n", "",
     "stroke-width Fused/13 1.54\nmove Fused/14 -2.19 -1.26\nduplicate Fused/11 -3.28 -1.25\n"},
    // Beside a line ten times thicker, whose outer ramp reaches several line
    // intervals, a line moved away uncovered that ramp: the pieces of the wide
    // line that reach the update's rectangle from beyond it were passed over.
    {"DashBesideALineTenTimesThicker", "dash.json", "", "layer Lines\npanel-type 14 50\n",
     "select Lines/55/edit/0\nflyout 143\nmove Lines/45/edit/0 -4.82 3.37\n"},
    // Show Engrave chosen twice: the plug-in marked its own preview raster
    // modified after the layer was shown, which then read as pixels put back
    // by an undo, and a moved original image was no longer followed.
    {"AMovedOriginalAfterShowEngraveTwice", "stipple.json", "", "", "flyout 138\nflyout 138\nmove [*]/0 3.81 -2.78\n"},
    // An undo put back the preview raster as drawn before a zoom, and only the
    // preview layer and the line interval changed: nothing drew it anew.
    {"UndoAcrossAZoomPutsBackAnOlderPreview", "spiro-blend.json", "zoom 4\n", "",
     "zoom 0.5\ndialog \"type 4 2.5, ok\"\nflyout 102\nzoom 2\nundo\n"},
    // A path joined so that it doubles back on itself, released from an image
    // clip, then the crop beside it scaled: the update drew the joined path
    // otherwise than a full render.
    {"AJoinedPathThatDoublesBack", "crop.json", "",
     "select Shape\nflyout 113\nselect Hatch\ndialog \"type 4 45, ok\"\nflyout 117\n",
     "duplicate Hatch/0 -2.17 0.58\njoin Hatch/1/edit/16 Hatch/1/edit/20\nselect Hatch/1\nflyout 119\n"
     "transform Shape/0 1.2 0 0 1.2\n"},
    // Two crops, one a turned copy of the other, both released, then a line
    // moved: a released line running just beyond the grid's right edge, whose
    // outer ramp reaches into it, was passed over by the update (its geometry
    // missed the clip rectangle), where a full render drew it.
    {"TwoCropsReleasedThenALineMoved", "crop.json", "",
     "select Shape\nflyout 113\nselect Hatch\ndialog \"type 4 45, ok\"\nflyout 117\n",
     "transform Shape/0 1.2 0 0 1.2\nduplicate Shape/0 -3.61 -2.88\ntransform Shape/1 0 1 -1 0\n"
     "select Shape/1\nflyout 114\nselect Shape/0\nflyout 114\nmove Shape/78 5.89 -4.95\n"},
};

class SessionStepsCli : public PreviewScriptTest, public ::testing::WithParamInterface<SessionSteps> {
protected:
    static void SetUpTestSuite() {
        PreviewScriptTest::SetUpTestSuite();
        for (const char* name : {"dash.json", "stipple.json", "fusing.json", "spiro-blend.json", "crop.json"})
            std::filesystem::copy_file(std::filesystem::path(VELMAR_SOURCE_DIR) / "examples" / name, folder_ / name);
    }
};

TEST_P(SessionStepsCli, ThePreviewShownIsWhatAFreshHostRenders) {
    const SessionSteps& row = GetParam();
    const std::string n = row.name;
    std::string output;
    ASSERT_TRUE(RunScript(n,
                          std::string("open ") + row.example + "\nstart\n" + row.view + kAssignOriginal + row.prep +
                              "flyout 138\n" + row.steps + "preview " + n + "-live.png\nsave " + n + ".json\n",
                          &output, kSolveWholeGrid))
        << output;
    ExpectAsAFreshHostRenders(n, row.view);
}

INSTANTIATE_TEST_SUITE_P(Shrunk, SessionStepsCli, ::testing::ValuesIn(kSessions),
                         [](const ::testing::TestParamInfo<SessionSteps>& row) { return std::string(row.param.name); });

// A plug-in that shuts down takes its registrations with it: started again,
// it holds each once, as after its first start.
class PluginRestartCli : public PreviewScriptTest {};

TEST_F(PluginRestartCli, StartedAgainItIsRegisteredOnce) {
    std::string once, again;
    ASSERT_TRUE(RunScript("once", "start\nlist\n", &once)) << once;
    ASSERT_TRUE(RunScript("again", "start\nshutdown\nstart\nlist\n", &again)) << again;
    for (const char* what : {"notifiers: ", "plug-in groups: ", "annotators: ", "menu items: ", "panels: "}) {
        const size_t at = once.find(what);
        ASSERT_NE(at, std::string::npos) << what;
        const std::string line = once.substr(at, once.find('\n', at) - at);
        EXPECT_NE(again.find(line), std::string::npos) << "started again, not " << line << ":\n" << again;
    }
}

}  // namespace
}  // namespace host_tests
