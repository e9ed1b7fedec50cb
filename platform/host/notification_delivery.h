// The host's notifications: what it tells a plug-in after the document changed.
//
// Changes are collected in the document's change log while the host runs a
// message, a panel callback, a flyout choice or a user action on the
// stand-in's windows, and are delivered when the outermost of these ends, never
// inside a call the plug-in makes. One delivery runs rounds; each round sends,
// in this order:
//   1. "AI Plugin Group"/"AI Update" for every dirty plug-in art, innermost first;
//   2. "AI Art Objects Changed Notifier" with the art made, disposed and changed
//      (three lists of art identities: inserted, deleted, modified);
//   3. "AI Layer Options Notifier" when a layer's title, visibility or
//      editability changed, followed by an art-objects-changed notification
//      whose modified list holds the art of those layers and whose other lists
//      are empty;
//   4. "AI Document Changed Notifier" for any change of the document;
//   5. "AI Current Layer Notifier", "AI Layer Set Notifier";
//   6. "AI Art Selection Changed Notifier";
//   7. "AI Document View Changed Notifier" when the zoom, centre or window size
//      changed.
// What the plug-in changes while it handles a round is delivered in the next.
// A delivery stops after kMaxNotificationRounds rounds and, when changes are
// still waiting, leaves a report in Host::notificationReports.
#pragma once

#include "sdk/host_types.h"

namespace host {

class Host;

constexpr int kMaxNotificationRounds = 16;

// Counts a call into the plug-in for its life; when the outermost one ends, the
// host delivers what changed meanwhile (a delivery that runs out of memory sets
// Host::deliveryOutOfMemory).
class PluginCall {
public:
    explicit PluginCall(Host& host);
    ~PluginCall();
    PluginCall(const PluginCall&) = delete;
    PluginCall& operator=(const PluginCall&) = delete;

private:
    Host& host_;
};

// Delivers what changed in the open document. Does nothing inside a call into
// the plug-in or a delivery, without a document, or while no plug-in can take
// messages (no started module and no message sink).
void DeliverNotifications(Host& host);

// Sends the plug-in group updates of every dirty plug-in art now, even inside a
// call into the plug-in (a redraw brings the document up to date while a
// dialog stays open); the other notifications wait for the outermost call to
// end. Does nothing inside a delivery (the art is updated in its next round)
// or inside another such run, and without a document or a plug-in to take the
// messages.
void DeliverPluginGroupUpdatesNow(Host& host);

// Sends one message to the plug-in as a delivery does: through the host's
// message sink when set, else through the module.
HostErr SendToPlugin(Host& host, const char* caller, const char* selector, void* subject, HostArt art = nullptr,
                     void* data = nullptr);

// Sends a notification to every notifier registered with the type, in
// registration order.
void Notify(Host& host, const char* type, void* data = nullptr);

}  // namespace host
