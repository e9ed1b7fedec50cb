// AI Undo Suite function 4: a command or interaction undoes its own changes,
// and the document is then saved byte for byte as before it.
#include <gtest/gtest.h>

#include <string>

#include "host/io/document_writer.h"
#include "host/tool_actions.h"
#include "host/undo_steps.h"
#include "notification_fixture.h"

namespace {

using host_tests::AcquireTable;
using host_tests::NotificationTest;

class UndoTest : public NotificationTest {
protected:
    UndoTest() { undo = AcquireTable<HostUndoSuite>(host, kHostUndoSuite, kHostUndoSuiteVersion); }

    std::string Saved() {
        std::string text, error;
        EXPECT_TRUE(host::WriteDocumentText(*doc, &text, &error)) << error;
        return text;
    }

    // A path with two anchors, named, selected, in layer 0.
    HostArt Line(const std::u16string& name) {
        const HostArt path = MakePath(LayerGroup(0));
        host::PathData& data = *Model(path).Path();
        data.anchors.resize(2);
        data.anchors[1].point = {50, 0};
        SetName(path, name);
        return path;
    }

    const HostUndoSuite* undo = nullptr;
};

TEST_F(UndoTest, OutsideACommandThereIsNothingToUndo) {
    const HostArt path = Line(u"kept");
    const std::string before = Saved();
    EXPECT_EQ(undo->UndoToStepStart(), kHostErrNoUndoStep);
    EXPECT_EQ(Saved(), before);
    EXPECT_NE(doc->FindArt(path), nullptr);
}

// Every kind of change a command makes, undone at once: the file is the same
// to the byte, handles of art that existed name it again, art made meanwhile
// is unknown.
TEST_F(UndoTest, EveryChangeOfTheStepIsUndone) {
    const HostArt kept = Line(u"kept");
    const HostArt gone = Line(u"gone");
    const HostArt plugin = MakePluginArt(LayerGroup(1));
    const HostPluginGroup group = RegisterGroup("Test Group");
    ASSERT_EQ(groups->AttachPluginGroup(plugin, group), kHostOK);
    const double threshold = 30.0;
    ASSERT_EQ(groups->SetPluginArtDataRange(plugin, &threshold, 0, 8), kHostOK);
    doc->Dict().Set("StrokeInterval", 1.0);
    Deliver();
    messages.clear();
    const std::string before = Saved();

    const host::UserStep step(host);
    const HostArt made = MakePath(EditGroup(plugin));
    SetName(kept, u"renamed");
    Model(kept).Path()->style.strokeWidth = 7;
    doc->NoteChange(Model(kept));
    ASSERT_EQ(art->SetArtUserAttr(kept, kHostArtSelected, kHostArtSelected), kHostOK);
    ASSERT_EQ(art->ReorderArt(kept, kHostPlaceInsideFirst, EditGroup(plugin)), kHostOK);
    ASSERT_EQ(art->DisposeArt(gone), kHostOK);
    const double other = 70.0;
    ASSERT_EQ(groups->SetPluginArtDataRange(plugin, &other, 0, 8), kHostOK);
    doc->Dict().Set("StrokeInterval", 2.5);
    doc->Dict().Set("added", int32_t{3});
    doc->LayerAt(1)->title = u"Retitled";
    doc->InsertLayer(0, u"New layer");
    ASSERT_NE(Saved(), before);

    ASSERT_EQ(undo->UndoToStepStart(), kHostOK);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(doc->FindArt(made), nullptr);
    ASSERT_NE(doc->FindArt(gone), nullptr);
    EXPECT_EQ(Name(kept), u"kept");
    EXPECT_EQ(Children(EditGroup(plugin)), std::vector<HostArt>{});
    EXPECT_EQ(Children(LayerGroup(0)), (std::vector<HostArt>{kept, gone}));
}

// The host's updates of plug-in art run meanwhile are undone too, and the
// plug-ins hear what came back and what went.
TEST_F(UndoTest, TheHostsUpdatesAreUndoneAndTheChangeIsNotified) {
    const HostArt plugin = MakePluginArt(LayerGroup(0));
    ASSERT_EQ(groups->AttachPluginGroup(plugin, RegisterGroup("Test Group")), kHostOK);
    const HostArt source = MakePath(EditGroup(plugin));
    onMessage = [&](const host_tests::SentMessage& m) {
        if (m.what == "AI Update") art->DuplicateArt(source, kHostPlaceInsideLast, ResultGroup(m.pluginArt), nullptr);
    };
    Deliver();
    ASSERT_EQ(Children(ResultGroup(plugin)).size(), 1u);
    const HostArt gone = MakePath(LayerGroup(1));
    Deliver();
    messages.clear();
    const std::string before = Saved();

    {
        const host::UserStep step(host);
        ASSERT_EQ(art->DisposeArt(gone), kHostOK);
        const HostArt second = MakePath(EditGroup(plugin));
        (void)second;
        Deliver();  // outside any call into the plug-in: not held back by the step
        ASSERT_EQ(Children(ResultGroup(plugin)).size(), 2u);
        messages.clear();
        ASSERT_EQ(undo->UndoToStepStart(), kHostOK);
    }
    EXPECT_EQ(Saved(), before);
    Deliver();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].what, "AI Art Objects Changed Notifier");
    EXPECT_EQ(messages[0].inserted, std::vector<HostArt>{gone});
    EXPECT_TRUE(std::find(messages[0].deleted.begin(), messages[0].deleted.end(), ResultGroup(plugin)) ==
                messages[0].deleted.end());
    EXPECT_EQ(undo->UndoToStepStart(), kHostErrNoUndoStep);  // the step is over
}

// A tool drag: the mouse-down opens the step, every drag undoes the last
// edit and makes it again, the mouse-up closes the step.
TEST_F(UndoTest, ADragUndoesBackToTheMouseDownAcrossMessages) {
    host.selectedTool = reinterpret_cast<HostTool>(uintptr_t{0x51});
    const HostArt existing = Line(u"existing");
    Deliver();
    const std::string before = Saved();
    int drags = 0;
    // The tool: every drag undoes the last one's edit and makes its own; the
    // mouse-up keeps the last.
    host.messageSink = [&](const char* caller, const char* selector, void*, HostArt, void*) -> HostErr {
        if (std::string(caller) != "AI Tool" || std::string(selector) != "AI Mouse Drag") return kHostOK;
        EXPECT_EQ(undo->UndoToStepStart(), kHostOK);
        ++drags;
        const HostArt path = MakePath(LayerGroup(1));
        Model(path).Path()->anchors.resize(static_cast<size_t>(drags));
        SetName(existing, u"dragged " + std::u16string(1, static_cast<char16_t>(u'0' + drags)));
        return kHostOK;
    };
    EXPECT_EQ(host::SendToolEvent(host, host::ToolEvent::kMouseDown), kHostOK);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(host::SendToolEvent(host, host::ToolEvent::kMouseDrag), kHostOK);
    EXPECT_EQ(host::SendToolEvent(host, host::ToolEvent::kMouseUp), kHostOK);
    // One edit remains: the last drag's, made on the document of the mouse-down.
    const std::vector<HostArt> made = Children(LayerGroup(1));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(Model(made[0]).Path()->anchors.size(), 3u);
    EXPECT_EQ(Name(existing), u"dragged 3");
    EXPECT_NE(Saved(), before);
    EXPECT_FALSE(host.undoSteps.Open());
    EXPECT_EQ(undo->UndoToStepStart(), kHostErrNoUndoStep);
}

TEST_F(UndoTest, ANewDocumentEndsTheStepsWayBack) {
    const host::UserStep step(host);
    Line(u"made");
    auto other = std::make_unique<host::Document>();
    other->InsertLayer(0, u"Other");
    host.SetDocument(std::move(other));
    EXPECT_EQ(undo->UndoToStepStart(), kHostErrNoUndoStep);
    EXPECT_EQ(host.CurrentDocument()->LayerCount(), 1);
}

}  // namespace
