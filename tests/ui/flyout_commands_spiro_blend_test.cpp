// Spline Blend > New (107) with the "change steps" dialog and Spline Blend >
// Expand (109), sent as the host sends an item's id (the flyout does not
// offer them); the spiro blend tool's hover highlight.
#include <gtest/gtest.h>

#include <cstring>

#include "effects/spiro_knot_map.h"
#include "flyout_commands_fixture.h"
#include "host/notification_delivery.h"
#include "host/tool_actions.h"
#include "host/undo_steps.h"
#include "sdk/suites/dictionary_suite.h"

namespace flyout_test {
namespace {

// The fixture sends flyout item ids directly, queues dialog answers, and builds selected paths
// that carry a knot map.
class SpiroBlendCommands : public FlyoutCommandTest {
protected:
    void Answer(std::vector<UserAction> actions) { standin::QueueDialogActions(std::move(actions)); }
    void Send(int32_t itemId) {
        const host::PanelRecord* record = Host().panels.Find(panel);
        ASSERT_NE(record, nullptr);
        // One user step, whose changes the host delivers when it ends.
        const host::UserStep step(Host());
        // Locals are destroyed in reverse order, so the plug-in call ends before the user step
        // does, and the host delivers the step's changes only after the flyout proc has returned.
        const host::PluginCall call(Host());
        record->flyoutItemProc(panel, itemId);
    }
    // A selected path of three knots on its anchors, as a cross-curve carries them.
    Art& CrossCurve(double y) {
        Art& path = AddLine({{0, y}, {50, y + 5}, {100, y}});
        // The map is stored under "spiro" in the path's dictionary. A selected path without this
        // entry is what the refusal case uses.
        const host::Bytes map{0, 0, 1, 0, 2, 0};
        path.Dict().Set("spiro", map);
        Select(path);
        return path;
    }
    // This counts direct children only, by walking the sibling list from the first child.
    int Children(Art& parent) {
        int n = 0;
        for (Art* a = parent.FirstChild(); a; a = a->Next()) ++n;
        return n;
    }
};

// With 6 typed as the step count and OK clicked, both curves leave the layer. The blend's data is
// exactly four bytes, read back as the float step count. Its filled result group shows that the
// host updated the blend when the user step ended.
TEST_F(SpiroBlendCommands, NewAsksForTheStepsAndBlendsTheTwoSelectedCrossCurves) {
    CrossCurve(0);
    CrossCurve(60);
    Answer({UserAction::Type(4, u"6"), UserAction::Click(1)});
    Send(107);
    ASSERT_EQ(Children(LayerGroup()), 1) << "the two paths went into the blend";
    Art& blend = *LayerGroup().FirstChild();
    ASSERT_EQ(blend.Type(), ArtType::plugin);
    EXPECT_EQ(Children(*blend.Plugin()->editGroup), 3);
    ASSERT_EQ(blend.Plugin()->data.size(), 4u);
    float steps = 0;
    std::memcpy(&steps, blend.Plugin()->data.data(), 4);
    EXPECT_EQ(steps, 6.0f);
    EXPECT_EQ(Children(*blend.Plugin()->resultGroup), 7) << "the host updated the new blend";
}

TEST_F(SpiroBlendCommands, NewMakesNothingOnCancelOnOtherThanTwoPathsOrOnPathsWithoutKnots) {
    struct Case {
        const char* what;
        int curves;         // selected cross-curves
        bool plain;         // one more selected path without a knot map
        bool dialogShown;
        bool ok;
    };
    const Case cases[] = {
        {"Cancel", 2, false, true, false},
        {"one path", 1, false, false, false},
        {"three paths", 3, false, false, false},
        // Refused before the dialog, with an alert that says why.
        {"a path without a knot map", 1, true, false, false},
    };
    // Each case starts from an empty layer and runs as its own step. Art, dialog answers and
    // alerts from one case are removed before the next, so no case sees another's leftovers.
    for (const Case& c : cases) {
        Host().alerts.clear();
        Document& d = *doc;
        while (Art* a = LayerGroup().FirstChild()) ASSERT_EQ(d.DisposeArt(*a), kHostOK);
        for (int i = 0; i < c.curves; ++i) CrossCurve(30.0 * i);
        // The plain path lies at y 90, apart from curves at 0, 30 and 60. Only this case expects
        // an alert.
        if (c.plain) Select(AddLine({{0, 90}, {100, 90}}));
        if (c.dialogShown) Answer({UserAction::Click(c.ok ? 1 : 2)});
        const int before = Children(LayerGroup());
        Send(107);
        EXPECT_EQ(Children(LayerGroup()), before) << c.what << ": the paths stay, no blend";
        EXPECT_TRUE(standin::QueuedDialogCount() == 0) << c.what << ": the dialog opened as expected";
        // Leftover answers are dropped so that a dialog which failed to open cannot pass its
        // answer on to the next case.
        standin::ClearDialogActions();
        EXPECT_EQ(Host().alerts.size(), c.plain ? 1u : 0u) << c.what;
        for (Art* a = LayerGroup().FirstChild(); a; a = a->Next()) EXPECT_EQ(a->Type(), ArtType::path) << c.what;
    }
}

// Only Click(1) is queued, so the dialog keeps its preset step count. Expanding then leaves a
// plain group whose child count follows from that preset.
TEST_F(SpiroBlendCommands, ExpandLeavesTheCrossCurvesAsAGroup) {
    CrossCurve(0);
    CrossCurve(60);
    Answer({UserAction::Click(1)});
    Send(107);
    Art& blend = *LayerGroup().FirstChild();
    // Everything is deselected first, so that when 109 is sent only the blend is selected and not
    // its rails.
    doc->DeselectAll();
    Select(blend);
    Send(109);
    ASSERT_EQ(Children(LayerGroup()), 1);
    Art& group = *LayerGroup().FirstChild();
    EXPECT_EQ(group.Type(), ArtType::group);
    EXPECT_EQ(Children(group), 11) << "ten steps: eleven cross-curves";
}

// The tool added at start-up: tracking over a blend while none is current
// highlights it in the annotations; a click makes it current.
TEST_F(SpiroBlendCommands, TheToolHighlightsTheBlendUnderTheCursorAndAClickMakesItCurrent) {
    CrossCurve(0);
    CrossCurve(60);
    Answer({UserAction::Click(1)});
    Send(107);
    const HostArt blend = LayerGroup().FirstChild()->Handle();
    HostErr result = -1;
    // Selecting the tool by name must report kHostOK and activate the annotator. ForEach leaves
    // the last record's flag in active.
    ASSERT_TRUE(host::SelectToolByName(Host(), "Spiro Blend Tool", &result));
    EXPECT_EQ(result, kHostOK);
    bool active = false;
    Host().annotators.ForEach([&](const host::AnnotatorRecord& r) { active = r.active; });
    EXPECT_TRUE(active) << "the tool's selection makes the annotator active";

    // (50, 5) is the middle anchor of the curve at y 0, so it lies over the blend; (500, 500) is
    // far from both curves.
    EXPECT_EQ(host::SendToolMessage(Host(), "AI Track Cursor", {{50, 5}, 0}), kHostOK);
    ASSERT_EQ(Host().tools.highlights.size(), 1u) << "the blend under the cursor is drawn highlighted";
    EXPECT_EQ(Host().tools.highlights[0].art, blend);
    EXPECT_EQ(Host().tools.highlights[0].color.green, 0);
    EXPECT_EQ(host::SendToolMessage(Host(), "AI Track Cursor", {{500, 500}, 0}), kHostOK);
    EXPECT_TRUE(Host().tools.highlights.empty()) << "away from it, no highlight";

    EXPECT_EQ(host::SendToolMessage(Host(), "AI Track Cursor", {{50, 5}, 0}), kHostOK);
    // A down and up at the highlighted point makes the blend current, which selects all three
    // children of its edit group.
    EXPECT_EQ(host::SendToolEvent(Host(), host::ToolEvent::kMouseDown, {{50, 5}, 0}), kHostOK);
    EXPECT_EQ(host::SendToolEvent(Host(), host::ToolEvent::kMouseUp, {{50, 5}, 0}), kHostOK);
    int selectedRails = 0;
    for (Art* rail = doc->FindArt(blend)->Plugin()->editGroup->FirstChild(); rail; rail = rail->Next())
        selectedRails += (rail->Attributes() & kHostArtSelected) ? 1 : 0;
    EXPECT_EQ(selectedRails, 3) << "the current blend's rails are selected";

    // Choosing "none" deactivates the annotator, and an unknown tool name makes the call return
    // false.
    ASSERT_TRUE(host::SelectToolByName(Host(), "none", &result));
    Host().annotators.ForEach([&](const host::AnnotatorRecord& r) { active = r.active; });
    EXPECT_FALSE(active);
    EXPECT_FALSE(host::SelectToolByName(Host(), "No Such Tool", &result));
}

}  // namespace
}  // namespace flyout_test
