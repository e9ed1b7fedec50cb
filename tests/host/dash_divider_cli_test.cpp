// The dash art of a layer that cuts at a divider layer follows the divider: the
// user edits the divider layer (or which layer is the divider) while the
// preview shows, through the command-line host, over the dash example with
// divider paths across its lines. The saved dash pieces must be those of a
// fresh session whose document had the divider in its final place from the
// start, and the preview, updated right after the first Show Engrave (a whole
// render), must equal both the preview after Show Engrave off and on and that
// fresh session's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/io/document_file.h"
#include "dash_pieces.h"
#include "preview_script_fixture.h"

namespace host_tests {
namespace {

// Three unpainted paths across the example's lines, the first one moved by
// `firstDx` and all by `dx`: a divider layer that draws nothing itself.
std::string DividerLayer(const std::string& title, double firstDx, double dx, bool visible = true) {
    std::string art;
    const double xs[3][2] = {{-40 + firstDx, -30 + firstDx}, {-10, 0}, {20, 30}};
    for (const auto& x : xs) {
        const std::string a = "[" + std::to_string(x[0] + dx) + ",-100]";
        const std::string b = "[" + std::to_string(x[1] + dx) + ",100]";
        art += std::string(art.empty() ? "" : ",") +
               R"({"type":"path","closed":false,"style":{"strokePaint":0},"anchors":[)" + R"({"point":)" + a +
               R"(,"in":)" + a + R"(,"out":)" + a + R"(,"corner":1},{"point":)" + b + R"(,"in":)" + b +
               R"(,"out":)" + b + R"(,"corner":1}]})";
    }
    return R"({"title":")" + title + R"(","visible":)" + (visible ? "true" : "false") + R"(,"art":[)" + art + "]},";
}

// A dash-patterned line across the example's lines, moved up by `dy`, put in
// layer "Lines" before the example's own lines.
std::string CrossingLine(double dy) {
    const std::string a = "[-60," + std::to_string(-60 + dy) + "]", b = "[60," + std::to_string(60 + dy) + "]";
    return R"({"type":"path","closed":false,"style":{"strokeWidth":0.2,"lineCap":0,)"
           R"("strokeColor":{"kind":0,"components":[1]},"dashCount":2},"anchors":[{"point":)" +
           a + R"(,"in":)" + a + R"(,"out":)" + a + R"(,"corner":1},{"point":)" + b + R"(,"in":)" + b + R"(,"out":)" +
           b + R"(,"corner":1}]},)";
}

struct DividerEdit {
    std::string name;
    std::string layers;         // put above the example's layers
    std::string divider;        // the dashing layer's divider name before the edit
    std::string edit;           // the user's edit, one action a line
    std::string finalLayers;    // the layers as the edit leaves them
    std::string finalDivider;   // the divider name as the edit leaves it
    bool cutsChange;            // whether the edit moves any cut
    bool reopened;              // the edit comes after the document was saved and opened again
    std::string lines = "";       // put before the example's lines in layer "Lines"
    std::string finalLines = "";  // the same as the edit leaves it
};

void PrintTo(const DividerEdit& edit, std::ostream* out) { *out << edit.name; }

std::vector<DividerEdit> DividerEdits() {
    const std::string cuts = DividerLayer("Cuts", 0, 0), spare = DividerLayer("Spare", 0, 45);
    return {
        {"PathMoved", cuts, "Cuts", "move Cuts/0 25 0\n", DividerLayer("Cuts", 25, 0), "Cuts", true, false},
        {"PathMovedAfterReopening", cuts, "Cuts", "move Cuts/0 25 0\n", DividerLayer("Cuts", 25, 0), "Cuts", true,
         true},
        // The divider layer's paths still cut while it is hidden: hiding it
        // changes no cut.
        {"LayerHidden", cuts, "Cuts", "hide-layer Cuts\n", DividerLayer("Cuts", 0, 0, false), "Cuts", false, false},
        {"LayerRenamed", cuts, "Cuts", "rename-layer Cuts Guides\n", DividerLayer("Guides", 0, 0), "Cuts", true,
         false},
        // The divider name matched no layer until one took it.
        {"LayerRenamedAsDivider", spare, "Cuts", "rename-layer Spare Cuts\n", DividerLayer("Cuts", 0, 45), "Cuts",
         true, false},
        {"PanelNamesOtherDivider", cuts + spare, "Cuts", "panel-type 24 Spare\n", cuts + spare, "Spare", true, false},
        // A layer that is its own divider: one of its lines crosses the others,
        // and moving it moves their cuts.
        {"OwnLineMoved", "", "Lines", "move Lines/0 0 3\n", "", "Lines", true, false, CrossingLine(0),
         CrossingLine(3)},
    };
}

class DashDividerEdit : public PreviewScriptTest, public ::testing::WithParamInterface<DividerEdit> {
protected:
    // The dash example with the layers above its own and the lines before its
    // own lines.
    static void WriteDocument(const std::string& name, const std::string& layers, const std::string& lines = "") {
        std::string text = ReadWholeFile(std::filesystem::path(VELMAR_SOURCE_DIR) / "examples" / "dash.json");
        const size_t art = text.find('[', text.find("\"art\"", text.find("\"Lines\"")));
        ASSERT_NE(art, std::string::npos);
        text.insert(art + 1, lines);
        const size_t at = text.find('[', text.find("\"layers\""));
        ASSERT_NE(at, std::string::npos);
        text.insert(at + 1, layers);
        std::ofstream(folder_ / name) << text;
    }

    // Original assigned at a line interval of 2 points, layer "Lines" dashing at
    // 30 % and cutting at the divider.
    static std::string Prepared(const std::string& document, const std::string& divider) {
        return "open " + document +
               "\nstart\nselect Original/0\nflyout 101\ndialog \"type 4 2, ok\"\nflyout 102\nlayer Lines\n"
               "panel-type 14 30\npanel-type 24 " +
               divider + "\n";
    }

    static std::unique_ptr<host::Document> Saved(const std::string& name) {
        std::string error;
        auto document = host::LoadDocumentFile((folder_ / name).string(), &error);
        EXPECT_TRUE(document) << name << ": " << error;
        return document;
    }
};

TEST_P(DashDividerEdit, CutsFollowAsInAFreshSession) {
    const DividerEdit& row = GetParam();
    const std::string n = row.name;
    WriteDocument(n + "-start.json", row.layers, row.lines);
    WriteDocument(n + "-final.json", row.finalLayers, row.finalLines);
    std::string output;
    std::string session = Prepared(n + "-start.json", row.divider) + "save " + n + "-before.json\n";
    if (row.reopened) {
        ASSERT_TRUE(RunScript(n + "-first", session + "shutdown\n", &output)) << output;
        session = "open " + n + "-before.json\nstart\n";
    }
    ASSERT_TRUE(RunScript(n,
                          session + "flyout 138\npreview " + n + "-before.png\n" + row.edit + "preview " + n +
                              "-after.png\nsave " + n + "-after.json\nflyout 138\nflyout 138\npreview " + n +
                              "-afresh.png\nshutdown\n",
                          &output))
        << output;
    ASSERT_TRUE(RunScript(n + "-fresh",
                          Prepared(n + "-final.json", row.finalDivider) + "flyout 138\npreview " + n +
                              "-fresh.png\nsave " + n + "-fresh.json\nshutdown\n",
                          &output))
        << output;

    const auto before = Saved(n + "-before.json"), after = Saved(n + "-after.json"), fresh = Saved(n + "-fresh.json");
    ASSERT_TRUE(before && after && fresh);
    const std::vector<std::string> piecesBefore = DashPiecesOf(*before, u"Lines");
    const std::vector<std::string> piecesAfter = DashPiecesOf(*after, u"Lines");
    const std::vector<std::string> piecesFresh = DashPiecesOf(*fresh, u"Lines");
    ASSERT_GT(piecesFresh.size(), 1000u);
    EXPECT_EQ(piecesBefore != piecesFresh, row.cutsChange) << "the edit should change the cuts: " << row.cutsChange;
    EXPECT_TRUE(piecesAfter == piecesFresh) << piecesAfter.size() << " pieces after the edit, " << piecesFresh.size()
                                            << " in a fresh session";

    const GrayImage shownBefore = ReadPreview(n + "-before"), shownAfter = ReadPreview(n + "-after");
    const GrayImage afresh = ReadPreview(n + "-afresh"), freshPreview = ReadPreview(n + "-fresh");
    ASSERT_GT(shownBefore.width, 100);
    ASSERT_EQ(shownAfter.pixels.size(), shownBefore.pixels.size());
    ASSERT_EQ(afresh.pixels.size(), shownBefore.pixels.size());
    ASSERT_EQ(freshPreview.pixels.size(), shownBefore.pixels.size());
    EXPECT_EQ(shownAfter.pixels != shownBefore.pixels, row.cutsChange) << "the shown preview";
    EXPECT_EQ(shownAfter.pixels, afresh.pixels) << "Show Engrave off and on: " << shownAfter.Distance(afresh);
    EXPECT_EQ(shownAfter.pixels, freshPreview.pixels) << "a fresh session: " << shownAfter.Distance(freshPreview);
}

INSTANTIATE_TEST_SUITE_P(EveryEdit, DashDividerEdit, ::testing::ValuesIn(DividerEdits()),
                         [](const ::testing::TestParamInfo<DividerEdit>& edit) { return edit.param.name; });

// Once the preview was shown again an update re-solves the tones around the
// changed lines only, so a divider edit then is held to change the shown
// preview, not to equal a whole render.
TEST_F(DashDividerEdit, MovingADividerPathChangesThePreviewShownAgain) {
    WriteDocument("again.json", DividerLayer("Cuts", 0, 0));
    std::string output;
    ASSERT_TRUE(RunScript("again",
                          Prepared("again.json", "Cuts") +
                              "flyout 138\nflyout 138\nflyout 138\npreview again-before.png\nmove Cuts/0 25 0\n"
                              "preview again-after.png\nshutdown\n",
                          &output))
        << output;
    const GrayImage before = ReadPreview("again-before"), after = ReadPreview("again-after");
    ASSERT_GT(before.width, 100);
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    EXPECT_NE(after.pixels, before.pixels) << "the move left the shown preview as it was";
}

}  // namespace
}  // namespace host_tests
