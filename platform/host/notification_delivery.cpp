#include "host/notification_delivery.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/model/art_uuid.h"
#include "host/model/document.h"
#include "host/plugin_module.h"
#include "sdk/result_codes.h"
#include "win32/user_actions.h"

namespace host {

namespace {

// Raises one of the host's flags for its life.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RaisedFlag() { flag_ = false; }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

private:
    bool& flag_;
};

HostArt ArtHandle(uint64_t value) { return reinterpret_cast<HostArt>(static_cast<uintptr_t>(value)); }

bool CanDeliver(Host& host) {
    if (host.messageSink) return true;
    PluginModule* module = host.Module();
    return module && module->Started();
}

// The three lists of an art-objects-changed notification and the record that
// points at them; the record lives as long as this object.
class ArtChangesRecord {
public:
    ArtChangesRecord(const std::vector<uint64_t>& inserted, const std::vector<uint64_t>& deleted,
                     const std::vector<uint64_t>& modified)
        : inserted_(Identities(inserted)), deleted_(Identities(deleted)), modified_(Identities(modified)) {
        record_.inserted = List(inserted_);
        record_.deleted = List(deleted_);
        record_.modified = List(modified_);
    }
    HostArtChanges* Record() { return &record_; }

private:
    static std::vector<HostUUID> Identities(const std::vector<uint64_t>& arts) {
        std::vector<HostUUID> uuids;
        for (uint64_t art : arts) uuids.push_back(UUIDOfArt(art));
        return uuids;
    }
    static HostUUIDList List(const std::vector<HostUUID>& uuids) {
        HostUUIDList list{};
        list.count = static_cast<int32_t>(uuids.size());
        list.uuids = uuids.empty() ? nullptr : uuids.data();
        return list;
    }

    std::vector<HostUUID> inserted_, deleted_, modified_;
    HostArtChanges record_{};
};

// Every dirty plug-in art of a registered group gets one update, innermost
// first; what an art's own update changes does not leave it dirty, except a
// request to update it again (function 23 on itself), which the next round
// carries out.
void DeliverPluginGroupUpdates(Host& host, Document& document) {
    struct Pending {
        int depth;
        uint64_t art;
    };
    std::vector<Pending> pending;
    document.ForEachArt([&](const Art& art) {
        const PluginArtData* plugin = art.Plugin();
        if (plugin && plugin->dirty && host.RegisteredGroup(plugin->group, plugin->groupName))
            pending.push_back(Pending{document.Depth(art), art.HandleValue()});
    });
    std::sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.art < b.art;
    });
    for (const Pending& p : pending) {
        Art* art = document.FindArt(ArtHandle(p.art));
        if (!art || !art->Plugin()->dirty) continue;
        art->Plugin()->dirty = false;
        host.updatingArt = p.art;
        host.updateAgain = false;
        const std::string groupName = art->Plugin()->groupName;
        const HostPluginGroup group = host.RegisteredGroup(art->Plugin()->group, groupName);
        const HostErr answer = SendToPlugin(host, "AI Plugin Group", "AI Update", group, art->Handle());
        if (answer != kHostOK) host.updateFailures.emplace_back(groupName, answer);
        host.updatingArt = 0;
        if ((art = document.FindArt(ArtHandle(p.art)))) art->Plugin()->dirty = host.updateAgain;
        host.updateAgain = false;
    }
}

// The art directly inside the layers' group arts.
std::vector<uint64_t> ArtOfLayers(const Document& document, const std::vector<uint64_t>& layers) {
    std::vector<uint64_t> arts;
    for (uint64_t value : layers) {
        const Layer* layer = document.FindLayer(reinterpret_cast<HostLayer>(static_cast<uintptr_t>(value)));
        if (layer) ForEachChild(layer->Group(), [&](const Art& art) { arts.push_back(art.HandleValue()); });
    }
    return arts;
}

void DeliverRound(Host& host, const Document& document, const DocumentChanges& changes) {
    if (changes.ArtChanged()) {
        ArtChangesRecord record(changes.inserted, changes.deleted, changes.modified);
        Notify(host, "AI Art Objects Changed Notifier", record.Record());
    }
    if (!changes.layerOptions.empty()) {
        Notify(host, "AI Layer Options Notifier");
        ArtChangesRecord followUp({}, {}, ArtOfLayers(document, changes.layerOptions));
        Notify(host, "AI Art Objects Changed Notifier", followUp.Record());
    }
    if (changes.documentChanged) Notify(host, "AI Document Changed Notifier");
    if (changes.currentLayerChanged) Notify(host, "AI Current Layer Notifier");
    if (changes.layerListChanged) Notify(host, "AI Layer Set Notifier");
    if (changes.selectionChanged) Notify(host, "AI Art Selection Changed Notifier");
    if (changes.viewChanged) Notify(host, "AI Document View Changed Notifier");
}

bool AnyDirtyPluginArt(Host& host, const Document& document) {
    bool dirty = false;
    document.ForEachArt([&](const Art& art) {
        const PluginArtData* plugin = art.Plugin();
        dirty = dirty || (plugin && plugin->dirty && host.RegisteredGroup(plugin->group, plugin->groupName));
    });
    return dirty;
}

// One delivery: rounds until nothing waits, or the cap.
void DeliverRounds(Host& host) {
    if (!CanDeliver(host)) return;
    Document* document = host.CurrentDocument();
    if (!document) return;
    const RaisedFlag raised(host.delivering);
    for (int round = 0; round < kMaxNotificationRounds; ++round) {
        DeliverPluginGroupUpdates(host, *document);
        if (!document->Changes().Pending(*document)) return;
        DeliverRound(host, *document, document->Changes().Take(*document));
    }
    if (document->Changes().Pending(*document) || AnyDirtyPluginArt(host, *document))
        host.notificationReports.push_back("changes still waiting after " + std::to_string(kMaxNotificationRounds) +
                                           " rounds of notifications");
}

// Whether the user action under way opened an undo step of its own.
bool gUserActionStep = false;

// A user action on the stand-in's windows (a panel gesture) begins: it is one
// undo step. An action played in a modal dialog runs inside whoever opened the
// dialog, whose step it joins.
void BeforeUserAction() {
    if (!Host::Exists() || standin::CurrentModalDialog()) return;
    gUserActionStep = true;
    Host::Current().undoSteps.Begin(Host::Current());
}

// A user action ends: deliver what it changed, then end its step. An action
// played in a modal dialog is delivered by whoever opened the dialog, when it
// returns.
void AfterUserAction() {
    if (!Host::Exists()) return;
    Host& host = Host::Current();
    if (!standin::CurrentModalDialog()) DeliverNotifications(host);
    if (gUserActionStep) {
        gUserActionStep = false;
        host.undoSteps.End(host);
    }
}

const bool kUserActionHookInstalled = (standin::SetAfterUserActionHook(&AfterUserAction),
                                       standin::SetBeforeUserActionHook(&BeforeUserAction), true);

}  // namespace

PluginCall::PluginCall(Host& host) : host_(host) { ++host_.pluginCallDepth; }

PluginCall::~PluginCall() {
    if (--host_.pluginCallDepth != 0) return;
    // No exception may leave a destructor: running out of memory is noted for
    // the caller to report.
    try {
        DeliverNotifications(host_);
    } catch (const std::bad_alloc&) {
        host_.deliveryOutOfMemory = true;
    }
}

HostErr SendToPlugin(Host& host, const char* caller, const char* selector, void* subject, HostArt art, void* data) {
    if (host.messageSink) return host.messageSink(caller, selector, subject, art, data);
    PluginModule* module = host.Module();
    return module ? module->Send(caller, selector, subject, art, data) : kHostOK;
}

void Notify(Host& host, const char* type, void* data) {
    std::vector<const NotifierRecord*> records;
    host.notifiers.ForEach([&](const NotifierRecord& record) {
        if (record.type == type) records.push_back(&record);
    });
    std::sort(records.begin(), records.end(),
              [](const NotifierRecord* a, const NotifierRecord* b) { return a->order < b->order; });
    for (const NotifierRecord* record : records)
        SendToPlugin(host, "AI Notifier", "AI Notify", const_cast<NotifierRecord*>(record), nullptr, data);
}

void DeliverPluginGroupUpdatesNow(Host& host) {
    if (host.delivering || host.redrawing || !CanDeliver(host)) return;
    Document* document = host.CurrentDocument();
    if (!document) return;
    const RaisedFlag raised(host.redrawing);
    DeliverPluginGroupUpdates(host, *document);
}

void DeliverNotifications(Host& host) {
    (void)kUserActionHookInstalled;
    if (host.pluginCallDepth > 0 || host.delivering) return;
    DeliverRounds(host);
    // What the plug-ins changed in answer belongs to the step that caused it.
    host.undoSteps.Settle(host);
}

}  // namespace host
