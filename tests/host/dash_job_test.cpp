// The dash example end to end: the command-line host replays
// examples/dash.script on the dashed example document, and the dash art it
// leaves in the saved document, the preview and the line art are read back;
// further sessions refresh, release and ungroup the dash art.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/io/document_file.h"
#include "host/model/document.h"
#include "sdk/result_codes.h"
#include "dash_pieces.h"
#include "host_files.h"
#include "host_program.h"
#include "scratch_folder.h"

namespace host_tests {
namespace {

namespace fs = std::filesystem;

class DashJob : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = MakeScratchFolder("velmar-dash-job");
        ASSERT_FALSE(folder_.empty());
        const fs::path examples = fs::path(VELMAR_SOURCE_DIR) / "examples";
        fs::create_directories(folder_ / "examples");
        fs::create_directories(folder_ / "out");
        fs::copy_file(examples / "dash.json", folder_ / "examples" / "dash.json");
        fs::copy_file(examples / "dash.script", folder_ / "examples" / "dash.script");
        status_ = Run("examples/dash.script", "host.log");
    }
    static void TearDownTestSuite() {
        RemoveScratchFolder(folder_);
    }
    void SetUp() override { ASSERT_EQ(status_, 0) << ReadAll(folder_ / "host.log"); }

    static int Run(const std::string& arguments, const char* log) {
        const std::string command =
            "cd '" + folder_.string() + "' && " + HostCommand(arguments + " > " + log + " 2>&1");
        return std::system(command.c_str());
    }
    // A session on the example after its dash level was set, then the saved
    // document.
    static std::unique_ptr<host::Document> Session(const std::string& actions, const char* name) {
        const std::string saved = std::string("out/") + name + ".json";
        const std::string script = "open examples/dash.json; start; select Original/0; flyout 101; "
                                   "layer Lines; panel-type 14 50; " +
                                   actions + "; save " + saved + "; shutdown";
        const std::string log = std::string(name) + ".log";
        EXPECT_EQ(Run("-c \"" + script + "\"", log.c_str()), 0) << ReadAll(folder_ / log);
        std::string error;
        auto document = host::LoadDocumentFile((folder_ / saved).string(), &error);
        EXPECT_TRUE(document) << error;
        return document;
    }
    static std::vector<const host::Art*> DashArts(const host::Document& document) {
        return DashArtsOf(document, u"Lines");
    }
    static std::vector<std::string> AllPieces(const host::Document& document) {
        return DashPiecesOf(document, u"Lines");
    }

    static inline fs::path folder_;
    static inline int status_ = -1;
};

TEST_F(DashJob, EveryLineBecomesDashArtOfTwoAnchorPiecesWithTheirPieceFactor) {
    std::string error;
    const auto document = host::LoadDocumentFile((folder_ / "out" / "dash.json").string(), &error);
    ASSERT_TRUE(document) << error;
    const std::vector<const host::Art*> arts = DashArts(*document);
    ASSERT_EQ(arts.size(), 100u);
    std::map<double, int> factors;
    int solid = 0;
    for (const host::Art* art : arts) {
        EXPECT_EQ(ChildrenOf(*art->Plugin()->editGroup).size(), 1u);
        EXPECT_EQ(art->Plugin()->resultGroup->Name(), u"[-.]");
        std::vector<const host::Art*> paths;
        PathsBelow(*art->Plugin()->resultGroup, paths);
        for (const host::Art* p : paths) {
            EXPECT_EQ(p->Path()->style.dashCount, 0);
            if (p->Name() == u"[-]") {
                EXPECT_EQ(p->Path()->anchors.size(), 2u);
                ++factors[p->Path()->style.miterLimit];
            } else {
                ++solid;
            }
        }
    }
    EXPECT_EQ(factors.size(), 2u);
    EXPECT_GT(factors[1.25], 100);
    EXPECT_GT(factors[1.5], 100);
    EXPECT_GT(solid, 20);  // the dark side of the sphere and its shadow
}

TEST_F(DashJob, ThePreviewAndTheLineArtShowThePieces) {
    EXPECT_TRUE(fs::is_regular_file(folder_ / "out" / "dash-preview.png"));
    const std::string svg = ReadAll(folder_ / "out" / "dash-lines.svg");
    size_t paths = 0;
    for (size_t at = svg.find("<path "); at != std::string::npos; at = svg.find("<path ", at + 1)) ++paths;
    EXPECT_GT(paths, 1000u);
    EXPECT_EQ(svg.find("nan"), std::string::npos);
}

TEST_F(DashJob, RefreshGivesTheSamePiecesAgain) {
    const auto once = Session("select Lines", "once");
    const auto twice = Session("select Lines; flyout 122; flyout 122", "twice");
    ASSERT_TRUE(once && twice);
    const std::vector<std::string> a = AllPieces(*once), b = AllPieces(*twice);
    ASSERT_GT(a.size(), 1000u);
    EXPECT_EQ(a, b);
}

TEST_F(DashJob, DashLevelZeroReleasesEveryDashArtOfTheLayer) {
    const auto released = Session("panel-type 14 0", "released");
    ASSERT_TRUE(released);
    EXPECT_TRUE(DashArts(*released).empty());
    const std::vector<const host::Art*> lines = ChildrenOf(LayerTitled(*released, u"Lines")->Group());
    ASSERT_EQ(lines.size(), 100u);
    for (const host::Art* line : lines) EXPECT_TRUE(line->Path());
}

// The example with its first three lines gathered into one dash art, as a
// document may hold it; then Dash > Ungroup: three dash arts of one line each.
TEST_F(DashJob, UngroupOfAThreePathDashArtGivesThreeDashArts) {
    std::string error;
    auto document = host::LoadDocumentFile((folder_ / "examples" / "dash.json").string(), &error);
    ASSERT_TRUE(document) << error;
    host::Art& lines = LayerTitled(*document, u"Lines")->Group();
    host::Art* dashArt = nullptr;
    ASSERT_EQ(document->NewArt(host::ArtType::plugin, kHostPlaceInsideFirst, lines, &dashArt), kHostOK);
    ASSERT_EQ(document->AttachPluginGroup(*dashArt, nullptr, "Ostrand Rich Curve"), kHostOK);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(document->MoveArt(*dashArt->Next(), kHostPlaceInsideLast, *dashArt->Plugin()->editGroup), kHostOK);
    ASSERT_TRUE(host::SaveDocumentFile(*document, (folder_ / "examples" / "three.json").string(), &error)) << error;

    const std::string script =
        "open examples/three.json; start; select Original/0; flyout 101; layer Lines; panel-type 14 50; "
        "select Lines/0; flyout 124; "
        "save out/three.json; shutdown";
    ASSERT_EQ(Run("-c \"" + script + "\"", "three.log"), 0) << ReadAll(folder_ / "three.log");
    const auto ungrouped = host::LoadDocumentFile((folder_ / "out" / "three.json").string(), &error);
    ASSERT_TRUE(ungrouped) << error;
    // The three lines' dash art and the other 97 lines' own.
    const std::vector<const host::Art*> arts = DashArts(*ungrouped);
    ASSERT_EQ(arts.size(), 100u);
    for (const host::Art* art : arts) {
        EXPECT_EQ(ChildrenOf(*art->Plugin()->editGroup).size(), 1u);
        std::vector<const host::Art*> pieces;
        PathsBelow(*art->Plugin()->resultGroup, pieces);
        EXPECT_GT(pieces.size(), 10u);
    }
    EXPECT_EQ(ChildrenOf(LayerTitled(*ungrouped, u"Lines")->Group()).size(), 100u);
}

// A line some 1,300,000 points long (a damaged file, or a path no canvas
// holds) among the example's lines: it would take millions of samples, so it
// is not dashed but stays as it is, drawn whole; the other lines are dashed as
// ever.
TEST_F(DashJob, ALineTooLongToSampleStaysWholeAndTheOthersAreDashed) {
    constexpr double kHalfLength = 650000, kY = 3.25;
    std::string error;
    auto document = host::LoadDocumentFile((folder_ / "examples" / "dash.json").string(), &error);
    ASSERT_TRUE(document) << error;
    host::Art& lines = LayerTitled(*document, u"Lines")->Group();
    host::Art* longLine = nullptr;
    ASSERT_EQ(document->DuplicateArt(*lines.FirstChild(), kHostPlaceInsideFirst, lines, &longLine), kHostOK);
    longLine->Path()->anchors = {host::Anchor{{-kHalfLength, kY}, {-kHalfLength, kY}, {-kHalfLength, kY}, 1},
                                 host::Anchor{{kHalfLength, kY}, {kHalfLength, kY}, {kHalfLength, kY}, 1}};
    ASSERT_TRUE(host::SaveDocumentFile(*document, (folder_ / "examples" / "long.json").string(), &error)) << error;

    const std::string script =
        "open examples/long.json; start; select Original/0; flyout 101; layer Lines; panel-type 14 50; "
        "save out/long.json; shutdown";
    ASSERT_EQ(Run("-c \"" + script + "\"", "long.log"), 0) << ReadAll(folder_ / "long.log");
    const auto saved = host::LoadDocumentFile((folder_ / "out" / "long.json").string(), &error);
    ASSERT_TRUE(saved) << error;
    std::vector<const host::Art*> paths;
    PathsBelow(LayerTitled(*saved, u"Lines")->Group(), paths);
    for (const host::Art* art : ChildrenOf(LayerTitled(*saved, u"Lines")->Group()))
        if (art->Plugin()) {
            PathsBelow(*art->Plugin()->editGroup, paths);
            PathsBelow(*art->Plugin()->resultGroup, paths);
        }
    int wholeLines = 0, piecesOnIt = 0;
    for (const host::Art* path : paths) {
        const host::AnchorList& anchors = path->Path()->anchors;
        if (anchors.front().point.y == kY && anchors.back().point.x == kHalfLength) ++wholeLines;
        if (path->Name() == u"[-]" && std::fabs(anchors.front().point.y - kY) < 1e-6) ++piecesOnIt;
    }
    EXPECT_EQ(wholeLines, 1) << "the long line is kept once, whole";
    EXPECT_EQ(piecesOnIt, 0) << "no dash piece on the long line";
    EXPECT_EQ(AllPieces(*saved).size(), AllPieces(*Session("select Lines", "beside-long")).size())
        << "the other lines' pieces are those of the example";
}

// Writes the document `from` of the test's folder, changed by `edit`, as `to`.
void WriteVariant(const fs::path& from, const fs::path& to, const std::function<void(host::Document&)>& edit) {
    std::string error;
    auto document = host::LoadDocumentFile(from.string(), &error);
    ASSERT_TRUE(document) << error;
    edit(*document);
    ASSERT_TRUE(host::SaveDocumentFile(*document, to.string(), &error)) << error;
}

// Twenty of the example's lines hidden, before the layer dashes or inside their
// dash art afterwards, stay hidden: no dash piece or copy of them is drawn, and
// the preview and the line art are those of the example without them. The
// hidden lines are kept.
TEST_F(DashJob, HiddenLinesStayHidden) {
    const auto hide = [](host::Document& document, bool hideIt) {
        std::vector<host::Art*> arts;
        for (host::Art* a = LayerTitled(document, u"Lines")->Group().FirstChild(); a; a = a->Next())
            arts.push_back(a);
        ASSERT_EQ(arts.size(), 100u);
        for (size_t i = 40; i < 60; ++i) {
            if (!hideIt) {
                ASSERT_EQ(document.DisposeArt(*arts[i]), kHostOK);
                continue;
            }
            host::Art* line = arts[i]->Plugin() ? arts[i]->Plugin()->editGroup->FirstChild() : arts[i];
            document.SetAttributes(*line, kHostArtHidden, kHostArtHidden);
            if (arts[i]->Plugin()) arts[i]->Plugin()->dirty = true;
        }
    };
    struct Case {
        const char* name;
        const char* document;  // under the test's folder
        const char* actions;   // ending with the preview shown
    };
    const Case cases[] = {
        {"hidden before the layer dashes", "examples/dash.json",
         "select Original/0; flyout 101; dialog \\\"type 4 2, ok\\\"; flyout 102; layer Lines; panel-type 14 50; "
         "flyout 138"},
        // Saved with its preview shown.
        {"hidden inside their dash art, then refreshed", "out/dash.json", "select Lines; flyout 122"},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag = std::to_string(run++);
        WriteVariant(folder_ / c.document, folder_ / ("hidden-" + tag + ".json"), [&](host::Document& d) { hide(d, true); });
        WriteVariant(folder_ / c.document, folder_ / ("without-" + tag + ".json"),
                     [&](host::Document& d) { hide(d, false); });
        for (const std::string& name : {"hidden-" + tag, "without-" + tag}) {
            const std::string script = "open " + name + ".json; start; " + c.actions + "; preview out/" +
                                       name + ".png; svg out/" + name + ".svg; save out/" + name + ".json; shutdown";
            ASSERT_EQ(Run("-c \"" + script + "\"", (name + ".log").c_str()), 0) << ReadAll(folder_ / (name + ".log"));
        }
        EXPECT_TRUE(ReadAll(folder_ / "out" / ("hidden-" + tag + ".png")) ==
                    ReadAll(folder_ / "out" / ("without-" + tag + ".png")))
            << "the preview shows no hidden line";
        EXPECT_TRUE(ReadAll(folder_ / "out" / ("hidden-" + tag + ".svg")) ==
                    ReadAll(folder_ / "out" / ("without-" + tag + ".svg")))
            << "the line art holds no piece of a hidden line";
        std::string error;
        const auto saved = host::LoadDocumentFile((folder_ / "out" / ("hidden-" + tag + ".json")).string(), &error);
        ASSERT_TRUE(saved) << error;
        int hidden = 0;
        std::vector<const host::Art*> paths;
        PathsBelow(LayerTitled(*saved, u"Lines")->Group(), paths);
        for (const host::Art* art : ChildrenOf(LayerTitled(*saved, u"Lines")->Group()))
            if (art->Plugin()) PathsBelow(*art->Plugin()->editGroup, paths);
        for (const host::Art* path : paths) hidden += (path->Attributes() & kHostArtHidden) ? 1 : 0;
        EXPECT_EQ(hidden, 20);
    }
}

// A layer named as its own divider: its lines cross none of each other, so
// no dash row is cut, and every line keeps the pieces it has without a
// divider, where before each line was cut wherever it met itself.
TEST_F(DashJob, ALayerThatIsItsOwnDividerIsNotCutByItsOwnLines) {
    const auto own = Session("panel-type 24 Lines", "own-divider");
    const auto none = Session("select Lines", "no-divider");
    ASSERT_TRUE(own && none);
    const std::vector<std::string> cut = AllPieces(*own), plain = AllPieces(*none);
    ASSERT_GT(plain.size(), 1000u);
    EXPECT_TRUE(cut == plain) << cut.size() << " pieces with the layer as its own divider, " << plain.size()
                              << " without a divider";
}

}  // namespace
}  // namespace host_tests
