// What the host's delivery sends, in which order and with which art, and when
// it holds back.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "host/host.h"
#include "host/panel_actions.h"
#include "host/view_actions.h"
#include "notification_fixture.h"
#include "win32/user_actions.h"

namespace {

using host_tests::NotificationTest;
using host_tests::SentMessage;
using Strings = std::vector<std::string>;

TEST_F(NotificationTest, NothingChangedSendsNothing) {
    Deliver();
    EXPECT_TRUE(messages.empty());
}

TEST_F(NotificationTest, ARoundSendsInTheHostsOrder) {
    // kept and gone are made before this rearm, so the round that follows treats them as existing
    // art, while made comes after it and counts as new.
    const HostArt kept = MakePath(LayerGroup(0));
    const HostArt gone = MakePath(LayerGroup(1));
    doc->Changes().Rearm(*doc);

    const HostArt made = MakePath(LayerGroup(0));
    ASSERT_EQ(art->SetArtUserAttr(kept, kHostArtHidden, kHostArtHidden), kHostOK);
    ASSERT_EQ(art->DisposeArt(gone), kHostOK);
    ASSERT_EQ(art->SetArtUserAttr(made, kHostArtSelected, kHostArtSelected), kHostOK);
    doc->LayerAt(1)->visible = false;
    doc->SetCurrentLayer(*doc->LayerAt(1));
    doc->InsertLayer(2, u"New");
    ASSERT_TRUE(host::ZoomView(host, 2));  // delivers everything

    // The first art-objects record carries the round's art edits; the second follows the layer
    // options message and lists that layer's art. The selection and view messages come last, after
    // the layer ones.
    EXPECT_EQ(Sent(), (Strings{"AI Art Objects Changed Notifier", "AI Layer Options Notifier",
                               "AI Art Objects Changed Notifier", "AI Document Changed Notifier",
                               "AI Current Layer Notifier", "AI Layer Set Notifier",
                               "AI Art Selection Changed Notifier", "AI Document View Changed Notifier"}));
    const SentMessage& changes = messages[0];
    // made was also selected, yet it appears only as inserted, and the disposed path appears only
    // as deleted.
    EXPECT_EQ(changes.inserted, std::vector<HostArt>{made});
    EXPECT_EQ(changes.deleted, std::vector<HostArt>{gone});
    // The disposed path's layer group changed too; the made path is listed as made only.
    EXPECT_EQ(changes.modified, (std::vector<HostArt>{kept, LayerGroup(1)}));
}

TEST_F(NotificationTest, TheFollowUpOfLayerOptionsListsTheLayersArtAsModifiedOnly) {
    const HostArt a = MakePath(LayerGroup(1));
    const HostArt b = MakeGroup(LayerGroup(1));
    MakePath(b);
    MakePath(LayerGroup(0));
    doc->Changes().Rearm(*doc);
    // Renaming the layer is enough to send the layer options message and its follow-up.
    doc->LayerAt(1)->title = u"Renamed";
    Deliver();
    ASSERT_EQ(Sent(), (Strings{"AI Layer Options Notifier", "AI Art Objects Changed Notifier",
                               "AI Document Changed Notifier"}));
    EXPECT_TRUE(messages[1].inserted.empty());
    EXPECT_TRUE(messages[1].deleted.empty());
    // Only the layer's top-level art is listed, in order: b's nested path and layer 0's path are
    // absent.
    EXPECT_EQ(messages[1].modified, (std::vector<HostArt>{a, b}));
}

TEST_F(NotificationTest, ArtMadeAndDisposedBeforeTheDeliveryIsNotReported) {
    const HostArt brief = MakePath(LayerGroup(0));
    ASSERT_EQ(art->DisposeArt(brief), kHostOK);
    Deliver();
    // A path made and disposed within one round is never reported, but the disposal still marks
    // its layer group as modified.
    ASSERT_EQ(Sent(), (Strings{"AI Art Objects Changed Notifier", "AI Document Changed Notifier"}));
    EXPECT_TRUE(messages[0].inserted.empty());
    EXPECT_TRUE(messages[0].deleted.empty());
    EXPECT_EQ(messages[0].modified, std::vector<HostArt>{LayerGroup(0)});
}

// Art taken out of the lists one by one leaves the rest in the order of their
// first change.
TEST_F(NotificationTest, DisposingSomeArtKeepsTheOrderOfTheRest) {
    std::vector<HostArt> kept, made;
    for (int i = 0; i < 3; ++i) kept.push_back(MakePath(LayerGroup(0)));
    doc->Changes().Rearm(*doc);
    for (int i = 0; i < 5; ++i) made.push_back(MakePath(LayerGroup(0)));
    // All three kept paths are modified here, before any disposal.
    for (HostArt a : kept) ASSERT_EQ(art->SetArtUserAttr(a, kHostArtHidden, kHostArtHidden), kHostOK);
    // Made paths disposed in the same round drop out of inserted. A kept path moves from modified
    // to deleted, and layer 0's group becomes modified only now.
    for (HostArt a : {made[3], kept[1], made[1]}) ASSERT_EQ(art->DisposeArt(a), kHostOK);
    Deliver();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].inserted, (std::vector<HostArt>{made[0], made[2], made[4]}));
    EXPECT_EQ(messages[0].deleted, std::vector<HostArt>{kept[1]});
    // Traced through: inserted keeps made 0, 2 and 4, and deleted holds kept 1. Modified holds
    // kept 0 and 2 followed by the group, since the hiding at the line above came first.
    EXPECT_EQ(messages[0].modified, (std::vector<HostArt>{kept[0], kept[2], LayerGroup(0)}));
}

TEST_F(NotificationTest, ADictionaryWriteIsADocumentChange) {
    doc->Dict().Set("StrokeInterval", 2.0);
    Deliver();
    EXPECT_EQ(Sent(), Strings{"AI Document Changed Notifier"});
    // Clearing the record means the next check sees only the second delivery.
    messages.clear();
    doc->Dict().Set("StrokeInterval", 2.0);  // the same value: no change
    Deliver();
    EXPECT_TRUE(messages.empty());
}

// The ruler unit is kept in the document: setting it is a change of the document.
TEST_F(NotificationTest, ARulerUnitChangeIsADocumentChange) {
    doc->rulerUnits = host::Document::kRulerMillimetres;
    Deliver();
    EXPECT_EQ(Sent(), Strings{"AI Document Changed Notifier"});
    messages.clear();
    // Assigning the unit the document already holds is no change, so the delivery after it sends
    // nothing.
    doc->rulerUnits = host::Document::kRulerMillimetres;
    Deliver();
    EXPECT_TRUE(messages.empty());
}

// Art Suite function 74 marks the art: no delivery inside the call, the art is
// listed as modified by the next one and its stamp grows.
TEST_F(NotificationTest, MarkingArtModifiedWaitsForTheNextDelivery) {
    const HostArt path = MakePath(LayerGroup(0));
    doc->Changes().Rearm(*doc);
    const uint64_t stamp = doc->FindArt(path)->Stamp();
    {
        // While this guard lives, deliveries wait. Its end at the closing brace delivers, and that
        // delivery produces the messages checked after the block.
        const host::PluginCall call(host);
        ASSERT_EQ(art->MarkArtModified(path, 0), kHostOK);
        Deliver();
        EXPECT_TRUE(messages.empty()) << "never inside a call into the plug-in";
    }
    EXPECT_GT(doc->FindArt(path)->Stamp(), stamp);
    ASSERT_EQ(Sent(), (Strings{"AI Art Objects Changed Notifier", "AI Document Changed Notifier"}));
    EXPECT_EQ(messages[0].modified, std::vector<HostArt>{path});
    // A null handle and art from outside this document are both refused.
    EXPECT_NE(art->MarkArtModified(nullptr, 0), kHostOK);
    EXPECT_NE(art->MarkArtModified(host_tests::ForeignArt(), 0), kHostOK);
}

TEST_F(NotificationTest, WhatAHandlerChangesComesInTheNextRound) {
    const HostArt path = MakePath(LayerGroup(0));
    doc->Changes().Rearm(*doc);
    int edits = 0;
    // The handler edits only once, because the counter is zero only on its first document message.
    onMessage = [&](const SentMessage& m) {
        if (m.what == "AI Document Changed Notifier" && edits++ == 0) doc->NoteChange(*doc->FindArt(path));
    };
    doc->NoteChange(*doc->FindArt(path));
    Deliver();
    // The handler's edit is sent in a second round within the same delivery. That round is under
    // the cap, so nothing is reported.
    EXPECT_EQ(Sent(), (Strings{"AI Art Objects Changed Notifier", "AI Document Changed Notifier",
                               "AI Art Objects Changed Notifier", "AI Document Changed Notifier"}));
    EXPECT_TRUE(host.notificationReports.empty());
}

TEST_F(NotificationTest, ACascadeStopsAtTheRoundCapAndIsReported) {
    const HostArt path = MakePath(LayerGroup(0));
    // Every document message causes another change, so each round leaves work for the next.
    onMessage = [&](const SentMessage& m) {
        if (m.what == "AI Document Changed Notifier") doc->NoteChange(*doc->FindArt(path));
    };
    Deliver();
    const Strings sent = Sent();
    // The cascade ends after the cap's number of rounds, with one report of it.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "AI Document Changed Notifier"), host::kMaxNotificationRounds);
    ASSERT_EQ(host.notificationReports.size(), 1u);
    onMessage = nullptr;
    messages.clear();
    // The change the last capped round left pending is still delivered, exactly once, by the next
    // delivery.
    Deliver();  // what the cap left is delivered next time
    EXPECT_EQ(Sent(), (Strings{"AI Art Objects Changed Notifier", "AI Document Changed Notifier"}));
}

TEST_F(NotificationTest, DirtyPluginArtIsUpdatedFirstInnermostFirst) {
    auto record = std::make_unique<host::PluginGroupRecord>();
    record->name = "Group";
    const HostPluginGroup group = host.pluginGroups.Add<HostPluginGroup>(std::move(record));
    const HostArt outer = MakePluginArt(LayerGroup(0));
    HostArt outerEdit = nullptr;
    ASSERT_EQ(groups->GetPluginArtEditArt(outer, &outerEdit), kHostOK);
    // inner lies inside outer's edit art, so it is nested one level deeper.
    const HostArt inner = MakePluginArt(outerEdit);
    for (HostArt a : {outer, inner}) {
        host::Art& model = *doc->FindArt(a);
        model.Plugin()->group = group;
        model.Plugin()->dirty = true;
    }
    Deliver();
    ASSERT_GE(messages.size(), 3u);
    // Dirty plug-in art gets its update before any notifier: inner before outer, with the dirty
    // flags cleared afterward.
    EXPECT_EQ(messages[0].what, "AI Update");
    EXPECT_EQ(messages[0].pluginArt, inner);
    EXPECT_EQ(messages[1].what, "AI Update");
    EXPECT_EQ(messages[1].pluginArt, outer);
    EXPECT_EQ(messages[2].what, "AI Art Objects Changed Notifier");
    EXPECT_FALSE(doc->FindArt(outer)->Plugin()->dirty);
    EXPECT_FALSE(doc->FindArt(inner)->Plugin()->dirty);
}

TEST_F(NotificationTest, WithoutAPluginToTellNothingIsSentAndNothingLost) {
    // With no sink, a delivery has nowhere to send.
    host.messageSink = nullptr;  // no module either
    const HostArt path = MakePath(LayerGroup(0));
    Deliver();
    // The changes stay pending instead of being dropped, so a later delivery with a sink can still
    // send them.
    EXPECT_TRUE(doc->Changes().Pending(*doc));
    // The pending record holds the art handle's numeric value, not a UUID.
    EXPECT_EQ(doc->Changes().Take(*doc).inserted, std::vector<uint64_t>{reinterpret_cast<uintptr_t>(path)});
}

// A user action on the stand-in's windows and a panel callback each deliver
// when they end.
TEST_F(NotificationTest, AUserActionDeliversWhenItEnds) {
    MakePath(LayerGroup(0));
    // The path made before the action is delivered when the action ends, without an explicit
    // delivery.
    ASSERT_TRUE(standin::PerformAction(nullptr, standin::UserAction::Clock(10)));
    EXPECT_EQ(Sent(), (Strings{"AI Art Objects Changed Notifier", "AI Document Changed Notifier"}));
}

// The callback is a plain function pointer with no captures, so it reaches the document through
// this global.
host::Document* gPanelDocument = nullptr;
// Making the layer uneditable is a layer change: it yields layer options, its art follow-up and
// document changed.
void ChangeOnVisibility(HostPanel, int32_t) { gPanelDocument->LayerAt(0)->editable = false; }

TEST_F(NotificationTest, APanelCallbackDeliversWhenItReturns) {
    auto record = std::make_unique<host::PanelRecord>();
    record->visibilityProc = &ChangeOnVisibility;
    const HostPanel panel = host.panels.Add<HostPanel>(std::move(record));
    gPanelDocument = doc;
    ASSERT_TRUE(host::ShowPanelByUser(panel, true));
    EXPECT_EQ(Sent(), (Strings{"AI Layer Options Notifier", "AI Art Objects Changed Notifier",
                               "AI Document Changed Notifier"}));
    host.panels.Clear();
}

// A user action played while the plug-in's callback runs (as in a dialog the
// callback opened) does not deliver inside the callback.
size_t gSentInside = 0;
// This lets the callback count the messages sent so far, from inside itself.
const std::vector<SentMessage>* gMessages = nullptr;
void ChangeThenAct(HostPanel, int32_t) {
    gPanelDocument->LayerAt(0)->editable = false;
    // The nested user action ends while the callback is still running.
    standin::PerformAction(nullptr, standin::UserAction::Clock(20));
    gSentInside = gMessages->size();
}

TEST_F(NotificationTest, AUserActionInsideACallbackWaitsForTheCallback) {
    auto record = std::make_unique<host::PanelRecord>();
    record->visibilityProc = &ChangeThenAct;
    const HostPanel panel = host.panels.Add<HostPanel>(std::move(record));
    gPanelDocument = doc;
    gMessages = &messages;
    // This is a value no real count here would give, so a callback that never ran fails the check
    // below.
    gSentInside = 99;
    ASSERT_TRUE(host::ShowPanelByUser(panel, true));
    // Nothing was sent while the callback ran, even after the nested action ended.
    EXPECT_EQ(gSentInside, 0u);
    // Exactly the three messages of the layer edit arrive, once, after the callback returns.
    EXPECT_EQ(messages.size(), 3u);
    host.panels.Clear();
}

TEST_F(NotificationTest, ScrollingSendsTheViewChangeAndBadViewsAreRefused) {
    ASSERT_TRUE(host::ScrollView(host, 10, -5));
    // Scrolling changes only the view, so it sends no document or art messages.
    EXPECT_EQ(Sent(), Strings{"AI Document View Changed Notifier"});
    const host::DocumentView before = doc->view;
    // A zoom of zero or below and an infinite scroll are refused. The view keeps its zoom and
    // centre, and no message is added to the scroll's one.
    EXPECT_FALSE(host::ZoomView(host, 0));
    EXPECT_FALSE(host::ZoomView(host, -1));
    EXPECT_FALSE(host::ScrollView(host, std::numeric_limits<double>::infinity(), 0));
    EXPECT_EQ(doc->view.zoom, before.zoom);
    EXPECT_EQ(doc->view.centre.x, before.centre.x);
    EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
