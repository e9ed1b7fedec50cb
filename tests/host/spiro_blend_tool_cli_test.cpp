// The spiro blend tool driven through the command-line host as a user drives
// it: a click on a blend makes it current, then clicks and drags with Shift,
// Alt and Caps Lock edit its rails and step counts; the saved document shows
// the edit.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/io/document_file.h"
#include "host/model/document.h"
#include "host_program.h"
#include "sdk/result_codes.h"
#include "scratch_folder.h"

namespace host_tests {
namespace {

namespace fs = std::filesystem;

// Rails run from the top (y = 200) through y = 100 to the bottom (y = 0) at
// x = 0, 100, 200...; with counts {2, 4} the cross-curves lie at
// y = 200, 150, 100, 75, 50, 25, 0.
class SpiroBlendToolCli : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeScratchFolder("velmar-blend-tool");
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override { RemoveScratchFolder(folder); }

    // Writes blend.json: a blend of `rails` rails with the counts (none: no data).
    void WriteBlend(int rails, const std::vector<float>& steps) {
        host::Document document;
        document.InsertLayer(0, u"Blend");
        host::Art* blend = nullptr;
        ASSERT_EQ(document.NewArt(host::ArtType::plugin, kHostPlaceInsideLast, document.LayerAt(0)->Group(), &blend),
                  kHostOK);
        host::PluginArtData& data = *blend->Plugin();
        data.groupName = "Ostrand Spiro Blend";
        data.dirty = true;
        data.data.resize(steps.size() * 4);
        if (!steps.empty()) std::memcpy(data.data.data(), steps.data(), data.data.size());
        blend->Dict().Set("version", int32_t{1});
        for (int k = 0; k < rails; ++k) {
            host::Art* rail = nullptr;
            ASSERT_EQ(document.NewArt(host::ArtType::path, kHostPlaceInsideFirst, *data.editGroup, &rail), kHostOK);
            const double x = 100.0 * k;
            rail->Path()->anchors = {host::Anchor{{x, 200}, {x, 200}, {x, 166.6667}, 0},
                                     host::Anchor{{x, 100}, {x, 133.3333}, {x, 66.6667}, 0},
                                     host::Anchor{{x, 0}, {x, 33.3333}, {x, 0}, 0}};
        }
        std::string error;
        ASSERT_TRUE(host::SaveDocumentFile(document, (folder / "blend.json").string(), &error)) << error;
    }

    // Opens blend.json, selects the tool, makes the blend current with a click
    // on its top cross-curve, runs the actions and saves after.json.
    bool Run(const std::string& actions, bool withTool = true) {
        std::ofstream(folder / "job.script") << "open blend.json\nstart\n"
                                             << (withTool ? "tool \"Spiro Blend Tool\"\nclick 50 200\n" : "")
                                             << actions << "save after.json\nshutdown\n";
        const std::string command = "cd '" + folder.string() + "' && " + HostCommand("job.script > host.log 2>&1");
        const int status = std::system(command.c_str());
        std::ifstream file(folder / "host.log");
        std::ostringstream text;
        text << file.rdbuf();
        log = text.str();
        if (status != 0) return false;
        std::string error;
        after = host::LoadDocumentFile((folder / "after.json").string(), &error);
        return after != nullptr;
    }

    host::Art& Blend() { return *after->LayerAt(0)->Group().FirstChild(); }
    std::vector<float> Steps() {
        const host::Bytes& bytes = Blend().Plugin()->data;
        std::vector<float> steps(bytes.size() / 4);
        if (!steps.empty()) std::memcpy(steps.data(), bytes.data(), steps.size() * 4);
        return steps;
    }
    // The rails in rail order (the edit group's last child first).
    std::vector<host::Art*> Rails() {
        std::vector<host::Art*> rails;
        for (host::Art* a = Blend().Plugin()->editGroup->LastChild(); a; a = a->Prev()) rails.push_back(a);
        return rails;
    }
    size_t CurveCount() {
        size_t n = 0;
        for (host::Art* a = Blend().Plugin()->resultGroup->FirstChild(); a; a = a->Next()) ++n;
        return n;
    }

    fs::path folder;
    std::string log;
    std::unique_ptr<host::Document> after;
};

// Alt-click on a rail deletes it. A blend of two rails cannot stay a blend:
// the other rail is left as a plain path where the blend was (an empty blend
// was left, drawing nothing).
TEST_F(SpiroBlendToolCli, AltClickOnARailDeletesItAndLeavesTheOtherOfATwoRailBlendAsAPath) {
    for (const int rails : {2, 3}) {
        WriteBlend(rails, {2, 4});
        ASSERT_TRUE(Run("click 0 125 alt\n")) << log;
        if (rails == 3) {
            EXPECT_EQ(Rails().size(), 2u);
            EXPECT_EQ(Rails()[0]->Path()->anchors[0].point.x, 100) << "the clicked rail went";
            EXPECT_EQ(CurveCount(), 7u);
        } else {
            const host::Art& left = Blend();
            ASSERT_TRUE(left.Path()) << "a plain path, no blend";
            EXPECT_EQ(left.Path()->anchors[0].point.x, 100) << "the rail not clicked";
            EXPECT_EQ(left.Next(), nullptr);
        }
    }
}

TEST_F(SpiroBlendToolCli, ShiftClickOnARailSegmentDividesItAndItsCount) {
    struct Case {
        const char* what;
        std::vector<float> steps;
        const char* click;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"a count below 2 is taken as 2: 1 and 1", {1, 4}, "click 0 125 shift\n", {1, 1, 4}},
        {"at three quarters of 4 on the lower segment", {2, 4}, "click 100 25 shift\n", {2, 3, 1}},
        {"near the start, at least 1", {2, 8}, "click 100 95 shift\n", {2, 1, 7}},
        {"no counts stored: the 10 drawn", {}, "click 100 20 shift\n", {10, 8, 2}},
        {"one count stored: the lower segment drawn with it", {2}, "click 100 25 shift\n", {2, 1, 1}},
    };
    for (const Case& c : cases) {
        WriteBlend(2, c.steps);
        ASSERT_TRUE(Run(c.click)) << c.what << "\n" << log;
        EXPECT_EQ(Steps(), c.expected) << c.what;
        for (host::Art* rail : Rails()) EXPECT_EQ(rail->Path()->anchors.size(), 4u) << c.what;
    }
}

// The joint segment takes both counts, as drawn when none or one is stored,
// so the blend keeps its cross-curves.
TEST_F(SpiroBlendToolCli, ShiftClickOnAnInnerAnchorRemovesItAndJoinsTheCounts) {
    struct Case {
        std::vector<float> steps;
        float joint;
        size_t curves;
    };
    for (const Case& c : {Case{{2, 4}, 6, 7}, Case{{}, 20, 21}, Case{{2}, 4, 5}}) {
        WriteBlend(2, c.steps);
        ASSERT_TRUE(Run("click 100 100 shift\n")) << log;
        EXPECT_EQ(Steps(), std::vector<float>{c.joint}) << c.joint;
        for (host::Art* rail : Rails()) {
            ASSERT_EQ(rail->Path()->anchors.size(), 2u);
            // The joint segment keeps its reach: the handles stretched by 200 / 100.
            EXPECT_NEAR(rail->Path()->anchors[0].out.y, 200 - 2 * 33.3333, 1e-3);
        }
        EXPECT_EQ(CurveCount(), c.curves) << c.joint;
    }
}

// An end anchor takes its segment's count with it, so an extension that
// follows draws the count 1 it adds, not the count of the segment removed. A
// count stored beyond the rails' segments stays stored but is never drawn.
TEST_F(SpiroBlendToolCli, RemovingAnEndAnchorTakesItsSegmentsCount) {
    struct Case {
        std::vector<float> stored;
        const char* actions;
        std::vector<float> steps;
        size_t curves;
    };
    const Case cases[] = {
        {{2, 4}, "click 100 200 shift\n", {4}, 5},
        {{2, 4}, "click 100 0 shift\n", {2}, 3},
        {{2, 4}, "click 100 0 shift\npress-drag 50 100 50 80 3 alt\n", {2, 1}, 4},
        {{2, 4, 7}, "press-drag 50 0 50 -20 3 alt\n", {2, 4, 1, 7}, 8},
    };
    for (const Case& c : cases) {
        WriteBlend(2, c.stored);
        ASSERT_TRUE(Run(c.actions)) << log;
        EXPECT_EQ(Steps(), c.steps) << c.actions;
        EXPECT_EQ(CurveCount(), c.curves) << c.actions;
    }
}

// Alt-dragging the first cross-curve made (at the rails' start) extends every
// rail before its start and puts a count 1 in front; the last made extends
// them after their end. However many drag steps, the edit is made once.
TEST_F(SpiroBlendToolCli, AltDragOnTheOuterCurvesExtendsAllRailsOnce) {
    WriteBlend(2, {2, 4});
    ASSERT_TRUE(Run("press-drag 50 200 50 230 6 alt\n")) << log;
    EXPECT_EQ(Steps(), (std::vector<float>{1, 2, 4}));
    for (host::Art* rail : Rails()) {
        ASSERT_EQ(rail->Path()->anchors.size(), 4u);
        EXPECT_NEAR(rail->Path()->anchors[0].point.y, 230, 1e-9);
    }
    EXPECT_EQ(CurveCount(), 8u);

    WriteBlend(2, {2, 4});
    ASSERT_TRUE(Run("press-drag 50 0 50 -20 5 alt\n")) << log;
    EXPECT_EQ(Steps(), (std::vector<float>{2, 4, 1}));
    for (host::Art* rail : Rails()) {
        ASSERT_EQ(rail->Path()->anchors.size(), 4u);
        EXPECT_NEAR(rail->Path()->anchors[3].point.y, -20, 1e-9);
    }
}

// Without stored counts the blend draws 10 a segment; extending it keeps that
// for the segments it had.
TEST_F(SpiroBlendToolCli, ExtendingABlendWithoutCountsKeepsTheCountsItDrew) {
    WriteBlend(2, {});
    ASSERT_TRUE(Run("press-drag 50 200 50 230 2 alt\n")) << log;
    EXPECT_EQ(Steps(), (std::vector<float>{1, 10, 10}));
}

// Every drag step starts from the mouse-down state: the anchor ends where the
// last drag point puts it, however many steps led there. Caps Lock moves a
// tenth of the cursor's movement.
TEST_F(SpiroBlendToolCli, AnchorDragsFollowTheLastDragPointAndCapsLockMovesATenth) {
    struct Case {
        const char* what;
        const char* actions;
        double moved;  // of the middle anchor of the rail at x = 100
    };
    const Case cases[] = {
        {"one drag step", "press-drag 100 100 100 120 1\n", 20},
        {"twelve drag steps", "press-drag 100 100 100 120 12\n", 20},
        {"Caps Lock on", "caps-lock on\npress-drag 100 100 100 120 7\n", 2},
        {"Caps Lock on, then off", "caps-lock on\ncaps-lock off\npress-drag 100 100 100 120 3\n", 20},
    };
    for (const Case& c : cases) {
        WriteBlend(2, {2, 4});
        ASSERT_TRUE(Run(c.actions)) << c.what << "\n" << log;
        const host::Anchor& moved = Rails()[1]->Path()->anchors[1];
        EXPECT_NEAR(moved.point.y, 100 + c.moved, 1e-9) << c.what;
        EXPECT_NEAR(moved.in.y, 133.3333 + 0.6667 * c.moved, 1e-9) << c.what;
        EXPECT_NEAR(Rails()[1]->Path()->anchors[0].out.y, 166.6667 + 0.3333 * c.moved, 1e-9) << c.what;
        EXPECT_NEAR(Rails()[0]->Path()->anchors[1].point.y, 100, 1e-9) << c.what << ": the other rail stays";
    }
}

TEST_F(SpiroBlendToolCli, AltDragOnAnAnchorMovesItOnEveryRail) {
    WriteBlend(3, {2, 4});
    ASSERT_TRUE(Run("press-drag 100 100 110 100 4 alt\n")) << log;
    for (host::Art* rail : Rails()) EXPECT_NEAR(rail->Path()->anchors[1].point.x - rail->Path()->anchors[0].point.x, 10, 1e-9);
}

TEST_F(SpiroBlendToolCli, DraggingARailSegmentMovesTheRail) {
    WriteBlend(2, {2, 4});
    ASSERT_TRUE(Run("press-drag 100 125 130 125 3\n")) << log;
    for (const host::Anchor& a : Rails()[1]->Path()->anchors) EXPECT_NEAR(a.point.x, 130, 1e-9);
    for (const host::Anchor& a : Rails()[0]->Path()->anchors) EXPECT_NEAR(a.point.x, 0, 1e-9);
}

TEST_F(SpiroBlendToolCli, ADoubleClickOnARailSegmentAsksForItsSteps) {
    struct Case {
        const char* what;
        std::vector<float> steps;
        const char* actions;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"OK with 7 on the upper segment", {2, 4}, "dialog \"type 4 7, ok\"\ndouble-click 0 125\n", {7, 4}},
        {"Cancel", {2, 4}, "dialog \"type 4 7, cancel\"\ndouble-click 0 125\n", {2, 4}},
        {"two clicks a second apart are no double click", {2, 4}, "click 0 125\nclick 0 125\n", {2, 4}},
        {"a segment drawn with the last stored count", {2}, "dialog \"read 4, type 4 5, ok\"\ndouble-click 0 25\n",
         {2, 5}},
        {"a blend without counts", {}, "dialog \"read 4, type 4 5, ok\"\ndouble-click 0 125\n", {5, 10}},
    };
    for (const Case& c : cases) {
        WriteBlend(2, c.steps);
        ASSERT_TRUE(Run(c.actions)) << c.what << "\n" << log;
        EXPECT_EQ(Steps(), c.expected) << c.what;
    }
    // The dialog shows the count the segment is drawn with.
    EXPECT_NE(log.find("report: control 4 of \"Blend\" reads \"10\""), std::string::npos) << log;
}

// The steps dialog answered with OK and the count shown, or with Cancel,
// changes nothing: the document saved after it is the one saved before.
TEST_F(SpiroBlendToolCli, TheStepsDialogLeftAsItWasChangesNothing) {
    for (const char* answer : {"ok", "type 4 9, cancel"}) {
        WriteBlend(2, {2, 4});
        ASSERT_TRUE(Run("click 0 125\nsave before.json\ndialog \"" + std::string(answer) + "\"\ndouble-click 0 125\n"))
            << answer << "\n" << log;
        EXPECT_NE(log.find("dialog \"Blend\" ended"), std::string::npos) << answer << "\n" << log;
        std::ifstream a(folder / "before.json"), b(folder / "after.json");
        std::ostringstream before, after;
        before << a.rdbuf();
        after << b.rdbuf();
        EXPECT_TRUE(before.str() == after.str()) << answer << ": the saved files differ";
    }
}

TEST_F(SpiroBlendToolCli, ShiftClickOnACrossCurveAddsARailThroughIt) {
    WriteBlend(2, {2, 4});
    ASSERT_TRUE(Run("click 30 150 shift\n")) << log;
    const std::vector<host::Art*> rails = Rails();
    ASSERT_EQ(rails.size(), 3u);
    const host::Art& added = *rails[1];
    ASSERT_EQ(added.Path()->anchors.size(), 3u) << "one anchor a rail anchor";
    for (const host::Anchor& a : added.Path()->anchors) {
        EXPECT_NEAR(a.point.x, 30, 1e-6);
        EXPECT_EQ(a.corner, 1);
    }
    EXPECT_NEAR(added.Path()->anchors[1].point.y, 100, 1e-6);
    EXPECT_EQ(CurveCount(), 7u);
}

// A blend holds at most 128 rails, and one of 128 is drawn and edited like
// any other. A Shift click on a full blend's curve adds none and says why (it
// answered 'rail', which the host shows nobody): a 129th rail would leave
// every later update refused and the cross-curves frozen.
TEST_F(SpiroBlendToolCli, ShiftClickOnAFullBlendAddsNoRailAndSaysSo) {
    WriteBlend(128, {2, 4});
    ASSERT_TRUE(Run("click 30 150 shift\n")) << log;
    EXPECT_NE(log.find("alert: A spline blend holds at most 128 rails: no rail was added."), std::string::npos) << log;
    EXPECT_EQ(Rails().size(), 128u);
    ASSERT_TRUE(Run("press-drag 0 125 -30 125 3\n")) << log;
    ASSERT_EQ(Rails().size(), 128u);
    EXPECT_EQ(Rails()[0]->Path()->anchors[0].point.x, -30);
    const host::Art* top = Blend().Plugin()->resultGroup->LastChild();
    ASSERT_NE(top, nullptr);
    EXPECT_NEAR(top->Path()->anchors[0].point.x, -30, 1e-6) << "the first curve starts on the moved rail";
}

TEST_F(SpiroBlendToolCli, TrackingShowsTheModesCursor) {
    struct Case {
        const char* actions;
        const char* cursor;
    };
    const Case cases[] = {
        {"track 100 100\n", "cursor 16076"},       {"track 100 100 shift\n", "cursor 16063"},
        {"track 100 100 alt\n", "cursor 16077"},   {"track 100 125\n", "cursor 16075"},
        {"track 100 125 shift\n", "cursor 16062"}, {"track 100 125 alt\n", "cursor 16063"},
        {"track 50 150 shift\n", "cursor 16062"},  {"track 50 200 alt\n", "cursor 16079"},
        {"track 50 0 alt\n", "cursor 16079"},      {"track 300 300\n", "cursor 16067"},
        {"track 100 133.3333\n", "cursor 16076"},
    };
    WriteBlend(3, {2, 4});
    for (const Case& c : cases) {
        ASSERT_TRUE(Run(c.actions)) << c.actions << log;
        EXPECT_NE(log.find(c.cursor), std::string::npos) << c.actions << log;
    }
}

// Expand (109) turns the blend into a group of its cross-curves; New (107) on
// two of them, sent as the host sends an item the flyout does not show, makes
// a blend between them with the steps typed into the "change steps" dialog.
TEST_F(SpiroBlendToolCli, ExpandThenNewOnTwoCrossCurvesMakesABlendBetweenThem) {
    WriteBlend(3, {2, 4});
    ASSERT_TRUE(Run("select Blend/0\nflyout-command 109\nselect Blend/0/0 Blend/0/6\n"
                    "dialog \"type 4 5, ok\"\nflyout-command 107\n",
                    false))
        << log;
    host::Art& group = *after->LayerAt(0)->Group().FirstChild();
    ASSERT_EQ(group.Type(), host::ArtType::group);
    host::Art* made = nullptr;
    int paths = 0;
    for (host::Art* a = group.FirstChild(); a; a = a->Next()) {
        if (a->Type() == host::ArtType::plugin) made = a;
        paths += a->Path() ? 1 : 0;
    }
    EXPECT_EQ(paths, 5) << "seven cross-curves, two taken into the new blend";
    ASSERT_NE(made, nullptr);
    int rails = 0, curves = 0;
    for (host::Art* a = made->Plugin()->editGroup->FirstChild(); a; a = a->Next()) ++rails;
    for (host::Art* a = made->Plugin()->resultGroup->FirstChild(); a; a = a->Next()) ++curves;
    EXPECT_EQ(rails, 3) << "one rail a knot";
    EXPECT_EQ(curves, 6) << "five steps";
}

}  // namespace
}  // namespace host_tests
