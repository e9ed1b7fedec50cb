// A host with an open document, every notifier type registered and a message
// sink that records what a delivery sends, with the art identities of each
// art-objects-changed record read back to handles.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "host/model/art_uuid.h"
#include "host/notification_delivery.h"

namespace host_tests {

// The sink fills one record per message, in arrival order. The art lists are filled only for
// art-objects-changed records.
struct SentMessage {
    std::string what;  // the notifier type, or "AI Update"
    std::vector<HostArt> inserted, deleted, modified;
    HostArt pluginArt = nullptr;
};

class NotificationTest : public DocumentTest {
protected:
    NotificationTest() {
        // Registering every type lets a test see each kind of message a delivery can send.
        for (const char* type : {"AI Document Changed Notifier", "AI Document View Changed Notifier",
                                 "AI Art Selection Changed Notifier", "AI Art Objects Changed Notifier",
                                 "AI Layer Options Notifier", "AI Current Layer Notifier", "AI Layer Set Notifier"}) {
            auto record = std::make_unique<host::NotifierRecord>();
            record->type = type;
            record->order = host.NextOrder();
            host.notifiers.Add<HostNotifier>(std::move(record));
        }
        // A message from the "AI Notifier" caller is named by its notifier's registered type. Any
        // other caller, such as a plug-in art update, is named by its selector and keeps its art.
        host.messageSink = [this](const char* caller, const char* selector, void* subject, HostArt pluginArt,
                                  void* data) -> HostErr {
            SentMessage sent;
            if (std::string(caller) == "AI Notifier") {
                sent.what = host.notifiers.Find(subject)->type;
            } else {
                sent.what = selector;
                sent.pluginArt = pluginArt;
            }
            if (sent.what == "AI Art Objects Changed Notifier") {
                // The data pointer is read as art changes only for this notifier type.
                const auto* changes = static_cast<const HostArtChanges*>(data);
                sent.inserted = Handles(changes->inserted);
                sent.deleted = Handles(changes->deleted);
                sent.modified = Handles(changes->modified);
            }
            messages.push_back(sent);
            if (onMessage) onMessage(sent);
            return kHostOK;
        };
        // The rearm keeps the base fixture's setup edits out of a test's first delivery.
        doc->Changes().Rearm(*doc);
    }

    // Each UUID is turned back into the handle it stands for. A UUID that fails to resolve fails
    // the test and adds a null handle.
    static std::vector<HostArt> Handles(const HostUUIDList& list) {
        std::vector<HostArt> handles;
        for (int32_t i = 0; i < list.count; ++i) {
            uint64_t value = 0;
            EXPECT_TRUE(host::HandleValueOfUUID(list.uuids[i], &value));
            handles.push_back(reinterpret_cast<HostArt>(static_cast<uintptr_t>(value)));
        }
        return handles;
    }
    std::vector<std::string> Sent() const {
        std::vector<std::string> what;
        for (const SentMessage& m : messages) what.push_back(m.what);
        return what;
    }
    void Deliver() { host::DeliverNotifications(host); }

    // Messages build up across deliveries until a test clears them.
    std::vector<SentMessage> messages;
    // Runs as each message arrives, as the plug-in's handler would.
    std::function<void(const SentMessage&)> onMessage;
};

}  // namespace host_tests
