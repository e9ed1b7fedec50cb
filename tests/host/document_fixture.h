// A stand-in host with an open document of two empty layers and the suite
// tables of the art tree, for tests that call the host as the plug-in does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/model/document.h"
#include "host/ustring.h"
#include "sdk/result_codes.h"
#include "sdk/suites.h"

namespace host_tests {

// Acquires a suite table by name and version and casts it to the table type. A failed acquisition
// records a non-fatal test failure naming the suite, and the test goes on with whatever `Acquire`
// left in the pointer, which starts as nullptr.
template <class Table>
const Table* AcquireTable(host::Host& host, const char* name, int32_t version) {
    const void* table = nullptr;
    EXPECT_EQ(host.Suites().Acquire(name, version, &table), kHostOK) << name;
    return static_cast<const Table*>(table);
}

// A handle value no document ever hands out.
inline HostArt ForeignArt() { return reinterpret_cast<HostArt>(uintptr_t{0x17}); }

class DocumentTest : public ::testing::Test {
protected:
    DocumentTest() {
        auto document = std::make_unique<host::Document>();
        document->InsertLayer(0, u"Top");
        document->InsertLayer(1, u"Bottom");
        // The raw pointer is taken before the move: after `std::move` the `unique_ptr` is empty.
        // `doc` stays usable only while the host still owns this document.
        doc = document.get();
        host.SetDocument(std::move(document));
        art = AcquireTable<HostArtSuite>(host, kHostArtSuite, kHostArtSuiteVersion);
        groups = AcquireTable<HostPluginGroupSuite>(host, kHostPluginGroupSuite, kHostPluginGroupSuiteVersion);
        matching = AcquireTable<HostMatchingArtSuite>(host, kHostMatchingArtSuite, kHostMatchingArtSuiteVersion);
        memory = AcquireTable<HostMdMemorySuite>(host, kHostMdMemorySuite, kHostMdMemorySuiteVersion);
    }

    // The group art of layer `index`.
    HostArt LayerGroup(int index) { return doc->LayerAt(index)->Group().Handle(); }

    // Creates art of `type`, placed by `order` relative to `reference`. If `NewArt` fails, a
    // failure is recorded and the result is whatever it wrote into `made`, which starts as
    // nullptr.
    HostArt Make(int16_t type, int16_t order, HostArt reference) {
        HostArt made = nullptr;
        EXPECT_EQ(art->NewArt(type, order, reference, &made), kHostOK);
        return made;
    }
    // These three helpers each append the new art as the last child of `parent`.
    HostArt MakePath(HostArt parent) { return Make(kHostArtPath, kHostPlaceInsideLast, parent); }
    HostArt MakeGroup(HostArt parent) { return Make(kHostArtGroup, kHostPlaceInsideLast, parent); }
    HostArt MakePluginArt(HostArt parent) { return Make(kHostArtPlugin, kHostPlaceInsideLast, parent); }

    // The children first to last, read through the table (fns 10 and 11).
    std::vector<HostArt> Children(HostArt parent) {
        std::vector<HostArt> children;
        HostArt child = nullptr;
        EXPECT_EQ(art->GetArtFirstChild(parent, &child), kHostOK);
        // The walk ends only when `GetArtSibling` writes null after the last child. A failing call
        // records a failure, and the loop goes on with the value it left.
        while (child) {
            children.push_back(child);
            EXPECT_EQ(art->GetArtSibling(child, &child), kHostOK);
        }
        return children;
    }

    HostArt EditGroup(HostArt pluginArt) {
        HostArt edit = nullptr;
        EXPECT_EQ(groups->GetPluginArtEditArt(pluginArt, &edit), kHostOK);
        return edit;
    }
    HostArt ResultGroup(HostArt pluginArt) {
        HostArt result = nullptr;
        EXPECT_EQ(groups->GetPluginArtResultArt(pluginArt, &result), kHostOK);
        return result;
    }

    uintptr_t Stamp(HostArt a) {
        uintptr_t stamp = 0;
        EXPECT_EQ(art->GetArtTimeStamp(a, 1, &stamp), kHostOK);
        return stamp;
    }

    // `isDefault` is optional and passed through as given. The suite's string is turned into text
    // for easy comparison.
    std::u16string Name(HostArt a, int32_t* isDefault = nullptr) {
        HostUString name = nullptr;
        EXPECT_EQ(art->GetArtName(a, &name, isDefault), kHostOK);
        return host::UStringText(name);
    }

    void SetName(HostArt a, const std::u16string& text) {
        EXPECT_EQ(art->SetArtName(a, host::NewUString(text)), kHostOK);
    }

    // Dereferences the lookup without a check, so `a` must be art of the document the host
    // currently holds.
    host::Art& Model(HostArt a) { return *host.CurrentDocument()->FindArt(a); }

    // A plug-in group registered as the plug-in would (without a module).
    HostPluginGroup RegisterGroup(const std::string& name) {
        auto record = std::make_unique<host::PluginGroupRecord>();
        record->name = name;
        // The host hands out the order, as it would for a plug-in's own registration.
        record->order = host.NextOrder();
        return host.pluginGroups.Add<HostPluginGroup>(std::move(record));
    }

    host::Host host;
    // Not owning: the host owns the document, and this points into it.
    host::Document* doc = nullptr;
    // These four tables are filled in the constructor and are null only if acquisition failed.
    const HostArtSuite* art = nullptr;
    const HostPluginGroupSuite* groups = nullptr;
    const HostMatchingArtSuite* matching = nullptr;
    const HostMdMemorySuite* memory = nullptr;
};

}  // namespace host_tests
