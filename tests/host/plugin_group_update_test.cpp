// When the host updates plug-in art: a request to update again (AI Plugin Group
// Suite function 23) is carried out when the outermost call into the plug-in
// ends, function 24 withdraws it, and an update's own changes do not make it
// run twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "host/panel_actions.h"
#include "notification_fixture.h"

namespace host_tests {
namespace {

// Each test starts from a group registered in the constructor and plug-in art put into it by
// MakeGroupArt; Updates counts the "AI Update" messages recorded for one piece of art, so counts
// of 1 or 2 show how many rounds ran.
class PluginArtUpdates : public NotificationTest {
protected:
    PluginArtUpdates() {
        auto record = std::make_unique<host::PluginGroupRecord>();
        record->name = "Ostrand Rich Curve";
        group = host.pluginGroups.Add<HostPluginGroup>(std::move(record));
    }
    HostArt MakeGroupArt(HostArt parent) {
        const HostArt plugin = MakePluginArt(parent);
        doc->FindArt(plugin)->Plugin()->group = group;
        // The art is marked clean after it joins the group, so a test starts with no pending
        // request and every counted update comes from the test itself.
        groups->MarkPluginArtClean(plugin);
        return plugin;
    }
    long Updates(HostArt plugin) const {
        return std::count_if(messages.begin(), messages.end(), [&](const SentMessage& m) {
            return m.what == "AI Update" && m.pluginArt == plugin;
        });
    }

    HostPluginGroup group = nullptr;
};

// The visibility callback is a plain function with no user data, so the host, the art to mark and
// the message log reach it through these globals, which the test sets before showing the panel.
host::Host* gHost = nullptr;
HostArt gMarked = nullptr;
long gUpdatesInside = -1;
const std::vector<SentMessage>* gSeen = nullptr;
void MarkOnVisibility(HostPanel, int32_t) {
    const auto* groups = AcquireTable<HostPluginGroupSuite>(*gHost, kHostPluginGroupSuite,
                                                            kHostPluginGroupSuiteVersion);
    groups->MarkPluginArtDirty(gMarked);
    // Records how many messages had gone out when the request was made; the test expects 0, so the
    // update runs only after the outermost call, ShowPanelByUser, has come back from the callback.
    gUpdatesInside = static_cast<long>(gSeen->size());
}

TEST_F(PluginArtUpdates, ARequestFromACallbackIsCarriedOutBeforeTheCallbackReturnsToTheUser) {
    const HostArt plugin = MakeGroupArt(LayerGroup(0));
    doc->Changes().Rearm(*doc);
    auto record = std::make_unique<host::PanelRecord>();
    record->visibilityProc = &MarkOnVisibility;
    const HostPanel panel = host.panels.Add<HostPanel>(std::move(record));
    gHost = &host;
    gMarked = plugin;
    gSeen = &messages;
    ASSERT_TRUE(host::ShowPanelByUser(panel, true));
    EXPECT_EQ(gUpdatesInside, 0);  // never inside the plug-in's own call
    EXPECT_EQ(Updates(plugin), 1);
    EXPECT_FALSE(doc->FindArt(plugin)->Plugin()->dirty);
    // Removes the panel, so its callback, which reads the globals, stays out of later tests.
    host.panels.Clear();
}

TEST_F(PluginArtUpdates, AnUpdateThatAsksAgainIsUpdatedOnceMoreInTheNextRound) {
    const HostArt plugin = MakeGroupArt(LayerGroup(0));
    groups->MarkPluginArtDirty(plugin);
    int asked = 0;
    onMessage = [&](const SentMessage& m) {
        // Only the first update asks again (asked goes from 0 to 1), so the expected count is 2:
        // the original round plus one more, not an endless loop.
        if (m.what == "AI Update" && asked++ == 0) groups->MarkPluginArtDirty(m.pluginArt);
    };
    Deliver();
    EXPECT_EQ(Updates(plugin), 2);
    EXPECT_FALSE(doc->FindArt(plugin)->Plugin()->dirty);
    EXPECT_TRUE(host.notificationReports.empty());
}

TEST_F(PluginArtUpdates, AnUpdatesOwnEditsAndAWithdrawnRequestDoNotRepeatIt) {
    const HostArt plugin = MakeGroupArt(LayerGroup(0));
    const HostArt member = MakePath(EditGroup(plugin));
    groups->MarkPluginArtDirty(plugin);
    onMessage = [&](const SentMessage& m) {
        if (m.what != "AI Update") return;
        // Moving a member out and asking again, then counting as up to date.
        art->ReorderArt(member, kHostPlaceAbove, plugin);
        groups->MarkPluginArtDirty(plugin);
        groups->MarkPluginArtClean(plugin);
        MakePath(ResultGroup(plugin));
    };
    Deliver();
    EXPECT_EQ(Updates(plugin), 1);
    EXPECT_FALSE(doc->FindArt(plugin)->Plugin()->dirty);
}

TEST_F(PluginArtUpdates, ARequestForOtherArtDuringAnUpdateIsKept) {
    const HostArt first = MakeGroupArt(LayerGroup(0));
    const HostArt second = MakeGroupArt(LayerGroup(0));
    groups->MarkPluginArtDirty(first);
    onMessage = [&](const SentMessage& m) {
        // While the first art is being updated, a request for the second art must be kept and
        // carried out, not dropped with the first art's request.
        if (m.what == "AI Update" && m.pluginArt == first) groups->MarkPluginArtDirty(second);
    };
    Deliver();
    EXPECT_EQ(Updates(first), 1);
    EXPECT_EQ(Updates(second), 1);
}

}  // namespace
}  // namespace host_tests
