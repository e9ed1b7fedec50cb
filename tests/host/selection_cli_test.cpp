// The selection as the user makes it, driven through the command-line host:
// Refresh All Lines reaches selected live art inside groups and sublayers, Set
// Corner and Set Smooth reach the rails the user selected in a spiro blend,
// and a tool gesture after a new selection no longer edits the blend the user
// left. Each case reads the saved document back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/io/document_file.h"
#include "host/model/document.h"
#include "sdk/result_codes.h"
#include "host_files.h"
#include "host_program.h"
#include "scratch_folder.h"

namespace selection_cli {
namespace {

namespace fs = std::filesystem;
using host::Art;
using host::ArtType;

constexpr char kBlendGroup[] = "Ostrand Spiro Blend";

// A spiro blend of two rails at x = x0 and x0 + 100, from y = 200 through 100
// to 0, with the counts {2, 4}: 7 cross-curves once it is updated. `stale`
// leaves it as a document stores it without ever updating it: no cross-curves
// and nothing that asks the host for an update.
Art& AddBlend(host::Document& document, Art& parent, double x0, bool stale) {
    Art* blend = nullptr;
    EXPECT_EQ(document.NewArt(ArtType::plugin, kHostPlaceInsideLast, parent, &blend), kHostOK);
    host::PluginArtData& data = *blend->Plugin();
    data.groupName = kBlendGroup;
    const float steps[] = {2, 4};
    data.data.resize(sizeof steps);
    std::memcpy(data.data.data(), steps, sizeof steps);
    blend->Dict().Set("version", int32_t{1});
    for (int k = 0; k < 2; ++k) {
        Art* rail = nullptr;
        EXPECT_EQ(document.NewArt(ArtType::path, kHostPlaceInsideFirst, *data.editGroup, &rail), kHostOK);
        const double x = x0 + 100.0 * k;
        rail->Path()->anchors = {host::Anchor{{x, 200}, {x, 200}, {x, 166.6667}, 0},
                                 host::Anchor{{x, 100}, {x, 133.3333}, {x, 66.6667}, 0},
                                 host::Anchor{{x, 0}, {x, 33.3333}, {x, 0}, 0}};
        rail->Path()->style.strokePaint = 1;
    }
    data.dirty = !stale;
    return *blend;
}

class SelectionCli : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = host_tests::MakeScratchFolder("velmar-selection");
        ASSERT_FALSE(folder_.empty());
        WriteNested(true, "stale.json");
        WriteNested(false, "blends.json");
        WriteLocks();
    }
    static void TearDownTestSuite() {
        host_tests::RemoveScratchFolder(folder_);
    }

    // Layer "Top": a group holding blend A (Top/0/0, rails at x = 0 and 100)
    // and a sublayer "Sub" holding blend B (rails at x = 300 and 400); layer
    // "Lines": one path.
    static void WriteNested(bool stale, const char* name) {
        host::Document document;
        host::Layer& top = document.InsertLayer(0, u"Top");
        host::Layer& lines = document.InsertLayer(1, u"Lines");
        Art* group = nullptr;
        ASSERT_EQ(document.NewArt(ArtType::group, kHostPlaceInsideLast, top.Group(), &group), kHostOK);
        AddBlend(document, *group, 0, stale);
        host::Layer* sub = document.InsertSublayer(top, nullptr, u"Sub");
        ASSERT_NE(sub, nullptr);
        AddBlend(document, sub->Group(), 300, stale);
        Art* line = nullptr;
        ASSERT_EQ(document.NewArt(ArtType::path, kHostPlaceInsideLast, lines.Group(), &line), kHostOK);
        line->Path()->anchors = {host::Anchor{{0, -50}, {0, -50}, {0, -50}, 0},
                                 host::Anchor{{400, -50}, {400, -50}, {400, -50}, 0}};
        line->Path()->style.strokePaint = 1;
        std::string error;
        ASSERT_TRUE(host::SaveDocumentFile(document, (folder_ / name).string(), &error)) << error;
    }

    // Layer "Open": a group holding a locked path and a plain one, then a hidden
    // path (stored selected, as a document may keep it) and a locked sublayer
    // "Pinned" with a path; layer "Frozen", locked, and layer "Unseen", hidden: a
    // path each.
    static void WriteLocks() {
        host::Document document;
        host::Layer& open = document.InsertLayer(0, u"Open");
        host::Layer& frozen = document.InsertLayer(1, u"Frozen");
        host::Layer& unseen = document.InsertLayer(2, u"Unseen");
        frozen.editable = false;
        unseen.visible = false;
        Art* group = nullptr;
        ASSERT_EQ(document.NewArt(ArtType::group, kHostPlaceInsideLast, open.Group(), &group), kHostOK);
        const auto addPath = [&](Art& parent, int32_t attributes) {
            Art* path = nullptr;
            ASSERT_EQ(document.NewArt(ArtType::path, kHostPlaceInsideLast, parent, &path), kHostOK);
            path->Path()->anchors = {host::Anchor{{0, 0}, {0, 0}, {0, 0}, 0},
                                     host::Anchor{{100, 0}, {100, 0}, {100, 0}, 0}};
            path->SetAttributesRaw(attributes);
        };
        addPath(*group, host::kAttrLocked);
        addPath(*group, 0);
        addPath(open.Group(), host::kAttrHidden | host::kAttrSelected);
        host::Layer* pinned = document.InsertSublayer(open, nullptr, u"Pinned");
        ASSERT_NE(pinned, nullptr);
        pinned->editable = false;
        addPath(pinned->Group(), 0);
        addPath(frozen.Group(), 0);
        addPath(unseen.Group(), 0);
        std::string error;
        ASSERT_TRUE(host::SaveDocumentFile(document, (folder_ / "locks.json").string(), &error)) << error;
    }

    // Opens the document, starts the plug-in, runs the actions and reads back
    // the document saved after them; null when the host failed (log_ says why).
    std::unique_ptr<host::Document> Session(const std::string& file, const std::string& actions) {
        std::ofstream(folder_ / "job.script")
            << "open " << file << "\nstart\n" << actions << "save after.json\nshutdown\n";
        const std::string command =
            "cd '" + folder_.string() + "' && " + host_tests::HostCommand("job.script > host.log 2>&1");
        const int status = std::system(command.c_str());
        log_ = host_tests::ReadAll(folder_ / "host.log");
        if (status != 0) return nullptr;
        std::string error;
        auto document = host::LoadDocumentFile((folder_ / "after.json").string(), &error);
        EXPECT_TRUE(document) << error;
        return document;
    }

    static const Art& BlendA(const host::Document& d) {
        return *host_tests::LayerTitled(d, u"Top")->Group().FirstChild()->FirstChild();
    }
    static const Art& BlendB(const host::Document& d) { return *d.FindLayerTitled(u"Sub")->Group().FirstChild(); }
    static size_t CurveCount(const Art& blend) { return host_tests::ChildrenOf(*blend.Plugin()->resultGroup).size(); }
    // The rails in rail order (the edit group's last child first).
    static std::vector<const Art*> Rails(const Art& blend) {
        std::vector<const Art*> rails;
        for (const Art* a = blend.Plugin()->editGroup->LastChild(); a; a = a->Prev()) rails.push_back(a);
        return rails;
    }
    static bool IsCorner(const Art& rail) { return rail.Name().find(u"[^]") != std::u16string::npos; }

    static fs::path folder_;
    std::string log_;
};

fs::path SelectionCli::folder_;

// Refresh All Lines updates the selected live art of every editable, visible
// layer, wherever it sits: a group or a sublayer holding selected art reads as
// selected, and the walk enters it.
TEST_F(SelectionCli, RefreshAllLinesReachesSelectedArtInGroupsAndSublayers) {
    struct Case {
        const char* selection;
        bool refreshesA, refreshesB;
    };
    const Case cases[] = {
        {"select Top/0", true, false},           // the group with the blend in it
        {"select Top/0/0", true, false},         // the blend alone, inside its group
        {"select Sub", false, true},             // the sublayer
        {"select Sub/0", false, true},           // the blend alone, inside the sublayer
        {"select Top", true, true},              // the whole layer, its sublayer included
        {"select Lines/0", false, false},        // other art only
        {"select Top/0/0 Sub/0", true, true},    // both blends
    };
    for (const Case& c : cases) {
        auto after = Session("stale.json", std::string(c.selection) + "\nflyout 140\n");
        ASSERT_TRUE(after) << c.selection << "\n" << log_;
        EXPECT_EQ(CurveCount(BlendA(*after)), c.refreshesA ? 7u : 0u) << c.selection;
        EXPECT_EQ(CurveCount(BlendB(*after)), c.refreshesB ? 7u : 0u) << c.selection;
    }
}

// The spiro blend tool selects every rail of the blend it makes current; Set
// Corner then turns every rail into a corner rail, and Set Smooth back. Rails
// the user selects in the blend's edit group are reached alike.
TEST_F(SelectionCli, SetCornerAndSetSmoothReachTheSelectedRails) {
    struct Case {
        const char* actions;
        std::vector<bool> corners;  // of blend A's rails, in rail order
    };
    const Case cases[] = {
        {"tool \"Spiro Blend Tool\"\nclick 50 200\nflyout-command 110\n", {true, true}},
        {"tool \"Spiro Blend Tool\"\nclick 50 200\nflyout-command 110\nflyout-command 111\n", {false, false}},
        {"select Top/0/0/edit/0\nflyout-command 110\n", {false, true}},  // edit group child 0: the last rail
        {"select Top/0/0\nflyout-command 110\n", {false, false}},        // the blend as a whole, no rail
    };
    for (const Case& c : cases) {
        auto after = Session("blends.json", c.actions);
        ASSERT_TRUE(after) << c.actions << "\n" << log_;
        std::vector<bool> corners;
        for (const Art* rail : Rails(BlendA(*after))) corners.push_back(IsCorner(*rail));
        EXPECT_EQ(corners, c.corners) << c.actions;
        EXPECT_EQ(CurveCount(BlendA(*after)), 7u) << c.actions;
        for (const Art* rail : Rails(BlendB(*after))) EXPECT_FALSE(IsCorner(*rail)) << c.actions;
    }
}

// After the user selects other art, the tool has no current blend: a press on
// a rail's anchor makes the blend current again and moves nothing. While the
// blend stays selected, the same drag moves the anchor.
TEST_F(SelectionCli, TheToolForgetsTheBlendTheUserDeselected) {
    struct Case {
        const char* selection;
        double anchorY;  // of the middle anchor of blend A's rail at x = 0
    };
    const Case cases[] = {
        {"select Lines/0", 100},
        {"select-anchors Lines/0 head", 100},
        {"select Top/0/0", 130},
        {"select Top/0/0/edit/1", 130},
        // Hiding a layer deselects the art in it, as the user can no longer see it.
        {"hide-layer Top", 100},
        {"hide-layer Top\nshow-layer Top", 100},
        {"hide-layer Sub", 130},
    };
    for (const Case& c : cases) {
        auto after = Session("blends.json", std::string("tool \"Spiro Blend Tool\"\nclick 50 200\n") + c.selection +
                                                "\npress-drag 0 100 0 130\n");
        ASSERT_TRUE(after) << c.selection << "\n" << log_;
        EXPECT_NEAR(Rails(BlendA(*after))[0]->Path()->anchors[1].point.y, c.anchorY, 1e-9) << c.selection;
    }
}

// The user cannot click locked or hidden art, nor art in a locked or hidden
// group or layer: `select` refuses it and says why, as a host's script does.
TEST_F(SelectionCli, LockedAndHiddenArtIsNotSelected) {
    struct Case {
        const char* selection;
        const char* why;  // null: selected
    };
    const Case cases[] = {
        {"select Open/0/1", nullptr},
        {"select Open/0/0", "locked"},
        {"select Open/1", "hidden"},
        {"select Frozen/0", "locked"},
        {"select Frozen", "locked"},
        {"select Unseen/0", "hidden"},
        {"select-anchors Open/0/0 head", "locked"},
        {"select-anchors Open/0/1 head", nullptr},
    };
    for (const Case& c : cases) {
        auto after = Session("locks.json", std::string(c.selection) + "\n");
        if (!c.why) {
            EXPECT_TRUE(after) << c.selection << "\n" << log_;
            continue;
        }
        EXPECT_FALSE(after) << c.selection;
        EXPECT_NE(log_.find(std::string("the host selects no ") + c.why + " art"), std::string::npos)
            << c.selection << "\n" << log_;
    }
}

// A click on a group or a layer selects the art in it the user can reach, none
// that is locked or hidden nor what a locked sublayer holds, and such art never
// reads as selected, whatever bit its document kept: 10 Times Thicker leaves it
// as it was, and with nothing else selected the command is not offered.
TEST_F(SelectionCli, ACommandOnAGroupOrLayerLeavesItsLockedAndHiddenArt) {
    struct Case {
        const char* actions;
        std::vector<double> widths;  // Open/0/0 (locked), Open/0/1, Open/1 (hidden), Pinned/0; empty: refused
    };
    const Case cases[] = {
        {"select Open/0", {1, 10, 1, 1}},
        {"select Open", {1, 10, 1, 1}},
        {"select Open/0/1", {1, 10, 1, 1}},
        {"unlock-all", {10, 1, 1, 1}},  // the locked path, unlocked, is the selection
        {"layer Open", {}},             // only the hidden path keeps a selected bit
    };
    for (const Case& c : cases) {
        auto after = Session("locks.json", std::string(c.actions) + "\nflyout 143\n");
        if (c.widths.empty()) {
            EXPECT_FALSE(after) << c.actions;
            EXPECT_NE(log_.find("flyout item 143 (10 Times Thicker) is disabled"), std::string::npos)
                << c.actions << "\n" << log_;
            continue;
        }
        ASSERT_TRUE(after) << c.actions << "\n" << log_;
        const Art& open = host_tests::LayerTitled(*after, u"Open")->Group();
        const Art* group = open.FirstChild();
        const std::vector<const Art*> paths{group->FirstChild(), group->FirstChild()->Next(), group->Next(),
                                            after->FindLayerTitled(u"Pinned")->Group().FirstChild()};
        std::vector<double> widths;
        for (const Art* path : paths) widths.push_back(path->Path()->style.strokeWidth);
        EXPECT_EQ(widths, c.widths) << c.actions;
    }
}

}  // namespace
}  // namespace selection_cli
