// The line commands of the flyout (Distribute Lines Evenly, Extend or Shorten
// Lines) driven through the command-line host over the dash example's lines
// and sphere, with a straight guide drawn across the lines.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/io/document_file.h"
#include "host/model/document.h"
#include "host_files.h"
#include "host_program.h"
#include "scratch_folder.h"

namespace line_commands_cli {
namespace {

using host_tests::ReadAll;
using host_tests::LayerTitled;
using host_tests::ChildrenOf;

namespace fs = std::filesystem;
using host_tests::HostCommand;

std::string Describe(const host::Art& path) {
    std::ostringstream text;
    text.precision(17);
    for (const host::Anchor& a : path.Path()->anchors) text << a.point.x << "," << a.point.y << " ";
    return text.str();
}

class LineCommandsCli : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = host_tests::MakeScratchFolder("velmar-line-commands");
        ASSERT_FALSE(folder_.empty());
        // The example's lines with a vertical guide across all of them, the
        // last art of layer Lines: at x = 10, and at x = 0, where every line
        // has an anchor.
        MakeGuideDocument(10, "guide.json");
        MakeGuideDocument(0, "anchors.json");
        // Guides that cannot space lines: beside the lines, and closed.
        MakeGuideDocument(1000, "aside.json");
        MakeGuideDocument(10, "closed.json", true);
        // The example's lines as polylines: every handle on its anchor, every
        // segment straight and 7.7 points long.
        std::string error;
        auto document =
            host::LoadDocumentFile((fs::path(VELMAR_SOURCE_DIR) / "examples" / "engrave.json").string(), &error);
        ASSERT_TRUE(document) << error;
        for (const host::Art* line : ChildrenOf(LayerTitled(*document, u"Lines")->Group()))
            for (host::Anchor& a : const_cast<host::Art*>(line)->Path()->anchors) a.in = a.out = a.point;
        ASSERT_TRUE(host::SaveDocumentFile(*document, (folder_ / "polylines.json").string(), &error)) << error;
    }
    static void MakeGuideDocument(double x, const char* name, bool closed = false) {
        std::string error;
        auto document =
            host::LoadDocumentFile((fs::path(VELMAR_SOURCE_DIR) / "examples" / "dash.json").string(), &error);
        ASSERT_TRUE(document) << error;
        host::Art& group = const_cast<host::Art&>(LayerTitled(*document, u"Lines")->Group());
        host::Art* guide = nullptr;
        ASSERT_EQ(document->NewArt(host::ArtType::path, kHostPlaceInsideLast, group, &guide), 0);
        for (double y : {-105.0, 105.0}) guide->Path()->anchors.push_back(host::Anchor{{x, y}, {x, y}, {x, y}, 0});
        guide->Path()->style.strokePaint = 1;
        guide->Path()->style.strokeWidth = 0.2;
        guide->Path()->closed = closed;
        ASSERT_TRUE(host::SaveDocumentFile(*document, (folder_ / name).string(), &error)) << error;
    }
    static void TearDownTestSuite() {
        host_tests::RemoveScratchFolder(folder_);
    }

    // A session on a document (the guide document unless named) with the
    // original assigned, then the saved document.
    static std::unique_ptr<host::Document> Session(const std::string& actions, const std::string& name,
                                                   const std::string& file = "guide.json") {
        std::string script = "open " + file + "; start; select Original/0; flyout 101; " + actions + "; save " + name +
                             ".json; shutdown\n";
        for (size_t at = script.find("; "); at != std::string::npos; at = script.find("; ", at))
            script.replace(at, 2, "\n");
        std::ofstream(folder_ / (name + ".script")) << script;
        const std::string command =
            "cd '" + folder_.string() + "' && " + HostCommand(name + ".script > " + name + ".log 2>&1");
        EXPECT_EQ(std::system(command.c_str()), 0) << ReadAll(folder_ / (name + ".log"));
        std::string error;
        auto document = host::LoadDocumentFile((folder_ / (name + ".json")).string(), &error);
        EXPECT_TRUE(document) << error;
        return document;
    }

    // The layer's lines, each as its anchors: a path, or the path in a dash
    // art's edit group; the guide (the last art) left out.
    static std::vector<std::string> Lines(const host::Document& document) {
        std::vector<std::string> lines;
        std::vector<const host::Art*> arts = ChildrenOf(LayerTitled(document, u"Lines")->Group());
        arts.pop_back();
        for (const host::Art* art : arts)
            lines.push_back(Describe(art->Plugin() ? *art->Plugin()->editGroup->FirstChild() : *art));
        return lines;
    }
    static void PathsUnder(const host::Art& art, std::vector<std::string>& out) {
        for (const host::Art* a : ChildrenOf(art)) {
            if (a->Path())
                out.push_back(Describe(*a));
            else
                PathsUnder(*a, out);
        }
    }
    static std::vector<std::string> Pieces(const host::Document& document) {
        std::vector<std::string> pieces;
        for (const host::Art* art : ChildrenOf(LayerTitled(document, u"Lines")->Group()))
            if (art->Plugin()) PathsUnder(*art->Plugin()->resultGroup, pieces);
        return pieces;
    }

    static fs::path folder_;
};

fs::path LineCommandsCli::folder_;

// Two lines out of step, then the guide selected and Distribute Lines Evenly.
constexpr const char* kDistribute = "move Lines/20 0 1.5; move Lines/50 0 -1; select Lines/100; flyout 141";

// On a dashed layer the lines are the paths in the dash arts' edit groups: they
// move as the plain lines do, and the dash pieces follow them. The pieces in
// the result groups are no lines: moved, they stood where no line was until
// the next update laid them out again.
TEST_F(LineCommandsCli, TheLinesOfADashedLayerMoveAndTheirPiecesFollow) {
    const auto plain = Session(kDistribute, "plain");
    const std::string dashLevel = "layer Lines; panel-type 14 50; ";
    const auto dashed = Session(dashLevel + kDistribute, "dashed");
    const auto refreshed = Session(dashLevel + kDistribute + "; select Lines; flyout 122", "refreshed");
    ASSERT_TRUE(plain && dashed && refreshed);
    const std::vector<std::string> moved = Lines(*plain);
    ASSERT_EQ(moved.size(), 100u);
    const auto before = Session("layer Lines", "before");
    ASSERT_TRUE(before);
    EXPECT_NE(moved, Lines(*before)) << "the plain lines were distributed";
    EXPECT_EQ(Lines(*dashed), moved) << "the dashed lines moved as the plain ones";
    const std::vector<std::string> pieces = Pieces(*dashed);
    EXPECT_GT(pieces.size(), 1000u);
    EXPECT_EQ(pieces, Pieces(*refreshed)) << "the pieces are those of the moved lines";
}

// A guide drawn through an anchor of every line (x = 0) meets each line where
// two of its segments meet: that is one crossing, and the lines are spaced
// as along any other guide. Counted twice, no line was moved.
TEST_F(LineCommandsCli, AGuideThroughTheLinesAnchorsSpacesThemEvenly) {
    const auto distributed = Session(kDistribute, "anchors", "anchors.json");
    ASSERT_TRUE(distributed);
    std::vector<double> at;  // where each line meets the guide: its anchor 10
    std::vector<const host::Art*> lines = ChildrenOf(LayerTitled(*distributed, u"Lines")->Group());
    lines.pop_back();
    for (const host::Art* line : lines) {
        const host::Anchor& a = line->Path()->anchors.at(10);
        EXPECT_NEAR(a.point.x, 0, 1e-9) << "moved along the guide only";
        at.push_back(a.point.y);
    }
    ASSERT_EQ(at.size(), 100u);
    std::sort(at.begin(), at.end());
    const double step = (at.back() - at.front()) / 99;
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], step, 1e-6) << i;
}

// A guide that crosses fewer than three lines, or a closed one, spaces
// nothing: the user is told so, and no line moves.
TEST_F(LineCommandsCli, AGuideThatCannotSpaceLinesSaysSoAndMovesNothing) {
    const std::string outOfStep = "move Lines/20 0 1.5; ";
    const auto before = Session(outOfStep + "layer Lines", "unspaced");
    ASSERT_TRUE(before);
    const char* const said = "alert: Nothing was moved: Distribute Lines Evenly needs";
    for (const char* file : {"aside.json", "closed.json", "guide.json"}) {
        const std::string name = std::string("spaced-") + file;
        const auto after = Session(outOfStep + "select Lines/100; flyout 141", name, file);
        ASSERT_TRUE(after) << file;
        const bool spaces = std::string(file) == "guide.json";
        EXPECT_EQ(ReadAll(folder_ / (name + ".log")).find(said) != std::string::npos, !spaces) << file;
        EXPECT_EQ(Lines(*after) != Lines(*before), spaces) << file;
    }
}

// The stroke widths of the layer's lines, in order (the guide too).
std::vector<double> Widths(const host::Document& document) {
    std::vector<double> widths;
    for (const host::Art* line : ChildrenOf(LayerTitled(document, u"Lines")->Group()))
        widths.push_back(line->Path()->style.strokeWidth);
    return widths;
}

// Ten Times Thicker where a line would be wider than the document holds:
// nothing changes, none of the lines it could widen either, and the user is
// told (the host refused the one width and the others grew, without a word).
// Thinner and Thicker within the bound change every width.
TEST_F(LineCommandsCli, AWidthTheDocumentCannotHoldChangesNoLineAndSaysSo) {
    const char* const said = "alert: Nothing was changed: a line would be wider than the document can hold.";
    struct Row {
        const char* name;
        const char* actions;
        bool changes;
    };
    const Row rows[] = {
        {"all-wide", "stroke-width Lines 2e8; select Lines; flyout 143", false},
        {"one-wide", "stroke-width Lines/40 2e8; select Lines; flyout 143", false},
        {"thicker", "stroke-width Lines/40 2e7; select Lines; flyout 143", true},
        {"thinner", "stroke-width Lines/40 2e8; select Lines; flyout 144", true},
    };
    for (const Row& row : rows) {
        const std::string width = std::string(row.actions).substr(0, std::string(row.actions).find("; select"));
        const auto before = Session(width, std::string(row.name) + "-before");
        const auto after = Session(row.actions, row.name);
        ASSERT_TRUE(before && after) << row.name;
        const std::vector<double> was = Widths(*before), is = Widths(*after);
        ASSERT_EQ(was.size(), is.size()) << row.name;
        for (size_t i = 0; i < was.size(); ++i) {
            if (row.changes) {
                EXPECT_NE(is[i], was[i]) << row.name << " " << i;
            } else {
                EXPECT_EQ(is[i], was[i]) << row.name << " " << i;
            }
        }
        EXPECT_EQ(ReadAll(folder_ / (std::string(row.name) + ".log")).find(said) != std::string::npos, !row.changes)
            << row.name;
    }
}

// Extend or Shorten Lines on a whole line whose end segments are straight:
// each end moves by the length along its segment's line, also by more than
// the segment is long (the cubic's own continuation stopped there).
TEST_F(LineCommandsCli, AStraightEndMovesByTheWholeLengthAlongItsLine) {
    const auto before = Session("layer Lines", "unextended", "polylines.json");
    ASSERT_TRUE(before);
    const double lengths[] = {20, 100, 5, -5};
    for (double length : lengths) {
        const std::string name = "extended" + std::to_string(static_cast<int>(length));
        const std::string typed = "dialog \"type 4 " + std::to_string(length) + ", ok\"";
        const auto after = Session("select Lines/5; " + typed + "; flyout 142", name, "polylines.json");
        ASSERT_TRUE(after);
        const auto& was = ChildrenOf(LayerTitled(*before, u"Lines")->Group()).at(5)->Path()->anchors;
        const auto& now = ChildrenOf(LayerTitled(*after, u"Lines")->Group()).at(5)->Path()->anchors;
        ASSERT_EQ(now.size(), was.size()) << length;
        // An end is at the length beyond its old place, away from its neighbour.
        auto expect = [&](const HostPoint& end, const HostPoint& neighbour, const HostPoint& moved, const char* which) {
            const double dx = end.x - neighbour.x, dy = end.y - neighbour.y;
            const double k = (std::hypot(dx, dy) + length) / std::hypot(dx, dy);
            EXPECT_NEAR(moved.x, neighbour.x + dx * k, 1e-6) << length << " " << which;
            EXPECT_NEAR(moved.y, neighbour.y + dy * k, 1e-6) << length << " " << which;
        };
        expect(was.front().point, was[1].point, now.front().point, "head");
        expect(was.back().point, was[was.size() - 2].point, now.back().point, "tail");
    }
}

}  // namespace
}  // namespace line_commands_cli
