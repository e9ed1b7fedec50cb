// The plug-in object's notifier handler over a document with line art, an
// original image and a preview: spies on the undo bracket, on the art marked
// modified and on the preview raster's writes, and the host's notifications
// taken straight to the handler (the host's message sink) instead of the module.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "document/name_tags.h"
#include "engine/engine_document_fixture.h"
#include "engine/span_clip.h"
#include "host/model/art_uuid.h"
#include "host/notification_delivery.h"
#include "shell/art_objects_changed.h"
#include "shell/module_objects.h"
#include "shell/velmar_plugin.h"

namespace notify_test {

// What the spied slots saw.
struct Seen {
    std::vector<int32_t> brackets;  // AI Undo Suite function 9
    int bracketQueries = 0;         // function 12: once per preview update that got past its early exits
    std::vector<HostArt> marked;    // AI Art Suite function 74
    std::vector<HostPixelRect> writes;  // AI Raster Suite function 9
    const HostUndoSuite* undo = nullptr;
    const HostArtSuite* art = nullptr;
    const HostRasterSuite* raster = nullptr;
};
inline Seen gSeen;

inline HostErr SpySetUndoBracket(int32_t open) {
    gSeen.brackets.push_back(open);
    return gSeen.undo->SetUndoBracket(open);
}
inline HostErr SpyGetUndoBracket(int32_t* open) {
    ++gSeen.bracketQueries;
    return gSeen.undo->GetUndoBracket(open);
}
inline HostErr SpyMarkArtModified(HostArt art, int32_t flags) {
    gSeen.marked.push_back(art);
    return gSeen.art->MarkArtModified(art, flags);
}
inline HostErr SpyWriteTile(HostArt raster, const HostRasterTile* tile) {
    gSeen.writes.push_back(tile->area);
    return gSeen.raster->WriteTile(raster, tile);
}

// The identities of art, kept alive for a notification's record.
struct ArtList {
    std::vector<HostUUID> uuids;
    ArtList(std::initializer_list<HostArt> arts) {
        for (HostArt art : arts) uuids.push_back(host::UUIDOfArt(reinterpret_cast<uintptr_t>(art)));
    }
    HostUUIDList List() const {
        HostUUIDList list{};
        list.count = static_cast<int32_t>(uuids.size());
        list.uuids = uuids.empty() ? nullptr : uuids.data();
        return list;
    }
};

inline HostArtChanges Changes(const ArtList& inserted, const ArtList& deleted, const ArtList& modified) {
    HostArtChanges changes{};
    changes.inserted = inserted.List();
    changes.deleted = deleted.List();
    changes.modified = modified.List();
    return changes;
}

class NotifyTest : public engine_test::EngineDocumentTest {
public:
    static constexpr HostMatrix kImageMatrix{1, 0, 0, 1, 0, 50};

    NotifyTest() {
        EXPECT_EQ(InstallSpanClipFunction(), 0);
        gLayerOptionsFlag = 0;
        gSeen = Seen{};
        gSeen.undo = &undo.Original();
        gSeen.art = &art.Original();
        gSeen.raster = &raster.Original();
        undo.Slots().SetUndoBracket = &SpySetUndoBracket;
        undo.Slots().GetUndoBracket = &SpyGetUndoBracket;
        art.Slots().MarkArtModified = &SpyMarkArtModified;
        raster.Slots().WriteTile = &SpyWriteTile;
        original = MakeOriginal(100, 50, kImageMatrix, [](int32_t, int32_t) -> uint8_t { return 128; });
        SetView(HostRect{-10, 60, 110, -10}, 1);
        RegisterNotifiers();
    }
    ~NotifyTest() override { gLayerOptionsFlag = 0; }

    // Shows the engraving as "Show Engrave" does and settles the first refit;
    // the spies start afresh.
    void CreatePreview() {
        HostLayer layer = nullptr;
        HostArt group = nullptr, existing = nullptr;
        ASSERT_EQ(EnsurePreviewLayer(layer, group, existing), 0);
        ASSERT_EQ(gHalftoneEngine.CreatePreviewImage(original, group), 0);
        int32_t shown = 0;
        FindPreviewImage(preview, shown);
        ASSERT_NE(preview, nullptr);
        ASSERT_EQ(gHalftoneEngine.UpdatePreview(kUpdateChanges), 0);
        Doc().Changes().Rearm(Doc());
        Forget();
    }
    void Forget() {
        gSeen.brackets.clear();
        gSeen.bracketQueries = 0;
        gSeen.marked.clear();
        gSeen.writes.clear();
    }

    // Layers by title: the preview layer, once made, comes first.
    host::Layer& Titled(const std::u16string& title) {
        for (int i = 0; i < Doc().LayerCount(); ++i)
            if (Doc().LayerAt(i)->title == title) return *Doc().LayerAt(i);
        ADD_FAILURE() << "no such layer";
        return *Doc().LayerAt(0);
    }
    host::Layer& Lines() { return Titled(u"Lines"); }
    HostArt Line(double y = 25) { return MakePath(Lines().Group().Handle(), {{10, y}, {80, y}}, 0.1); }
    HostArt AddLayer(const char16_t* title) {
        return Doc().InsertLayer(Doc().LayerCount(), title).Group().Handle();
    }

    HostErr Notify(HostNotifier notifier, const HostArtChanges* data = nullptr) {
        HostMessage message{};
        message.subject = notifier;
        message.notifyData = const_cast<HostArtChanges*>(data);
        return plugin.OnNotify(&message);
    }
    // The host's delivery, with every message taken to the handler.
    void Deliver() { host::DeliverNotifications(host); }

    VelmarPlugin plugin{nullptr};
    HostArt original = nullptr;
    HostArt preview = nullptr;
    // Every notification the host delivered, by notifier type.
    std::vector<std::string> delivered;
    engine_test::SuiteOverride<HostUndoSuite> undo{suites::Undo};
    engine_test::SuiteOverride<HostArtSuite> art{suites::Art};
    engine_test::SuiteOverride<HostRasterSuite> raster{suites::Raster};

private:
    // The nine registrations, made in the host's table as the plug-in's
    // start-up makes them, and a sink that hands the host's messages to the
    // handler.
    void RegisterNotifiers() {
        const struct {
            const char* type;
            HostNotifier* handle;
        } registrations[] = {
            {"AI Document Changed Notifier", &plugin.documentChangedNotifier},
            {"AI Document View Changed Notifier", &plugin.documentViewChangedNotifier},
            {"AI Document Closed Notifier", &plugin.documentClosedNotifier},
            {"AI UI Brightness Changed Notifier", &plugin.brightnessChangedNotifier},
            {"AI Art Selection Changed Notifier", &plugin.artSelectionChangedNotifier},
            {"AI Art Objects Changed Notifier", &plugin.artObjectsChangedNotifier},
            {"AI Layer Options Notifier", &plugin.layerOptionsNotifier},
            {"AI Current Layer Notifier", &plugin.currentLayerNotifier},
            {"AI Layer Set Notifier", &plugin.layerSetNotifier},
        };
        for (const auto& r : registrations) {
            auto record = std::make_unique<host::NotifierRecord>();
            record->type = r.type;
            record->order = host.NextOrder();
            *r.handle = host.notifiers.Add<HostNotifier>(std::move(record));
        }
        host.messageSink = [this](const char* caller, const char*, void* subject, HostArt, void* data) -> HostErr {
            if (std::string(caller) != "AI Notifier") return 0;
            delivered.push_back(host.notifiers.Find(subject)->type);
            HostMessage message{};
            message.subject = subject;
            message.notifyData = data;
            return plugin.OnNotify(&message);
        };
    }
};

}  // namespace notify_test
