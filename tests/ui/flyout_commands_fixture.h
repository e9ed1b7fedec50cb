// The started module's flyout commands as the user runs them: a document is
// built in the stand-in host, the flyout is opened (so the items are enabled as
// the plug-in sets them) and an item is chosen; modal dialogs are answered by
// queued user actions.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/flyout_menus.h"
#include "host/host.h"
#include "host/model/document.h"
#include "host/panel_actions.h"
#include "sdk/result_codes.h"
#include "sdk/suites.h"
#include "support/module_host.h"
#include "win32/standin.h"
#include "win32/user_actions.h"

namespace flyout_test {

using host::Art;
using host::ArtType;
using host::Document;
using standin::UserAction;

// A copy of one of the host's suite tables that the module acquires in place
// of the host's own, so that a test can watch or fail single functions.
template <class Table>
class SuiteSpy {
public:
    SuiteSpy(host::Host& h, const char* name, int32_t version) {
        const void* table = nullptr;
        EXPECT_EQ(h.Suites().Acquire(name, version, &table), kHostOK) << name;
        original_ = static_cast<const Table*>(table);
        h.Suites().Release(name, version);
        copy_ = *original_;
        h.Suites().Offer(name, version, &copy_);
    }
    // The host, and its registry with it, goes before the spy.
    ~SuiteSpy() = default;
    SuiteSpy(const SuiteSpy&) = delete;
    SuiteSpy& operator=(const SuiteSpy&) = delete;

    Table& Slots() { return copy_; }
    const Table& Original() const { return *original_; }

private:
    const Table* original_ = nullptr;
    Table copy_{};
};

class FlyoutCommandTest : public testing::Test {
protected:
    void SetUp() override {
        standin::Reset();
        app = std::make_unique<testing_support::ModuleHost>();
        BeforeStartup();
        ASSERT_EQ(app->Startup(), 0);
        ASSERT_EQ(app->Host().panels.Count(), 1u);
        app->Host().panels.ForEach([&](const host::PanelRecord& r) {
            panel = reinterpret_cast<HostPanel>(const_cast<host::PanelRecord*>(&r));
            root = r.flyout;
        });
        auto document = std::make_unique<Document>();
        document->InsertLayer(0, u"Lines");
        doc = document.get();
        app->Host().SetDocument(std::move(document));
    }
    void TearDown() override {
        EXPECT_EQ(standin::QueuedDialogCount(), 0u) << "every queued dialog ran";
        EXPECT_TRUE(standin::TakeReports().empty()) << "every user action could be done";
        EXPECT_EQ(app->Shutdown(), 0);
        EXPECT_EQ(app->Host().contextDepth, 0) << "the command leaves the application context it entered";
        app.reset();
        standin::Reset();
    }
    // Spies are offered here, before the module acquires its suites.
    virtual void BeforeStartup() {}

    host::Host& Host() { return app->Host(); }

    // Opens the flyout and chooses the item; false when the item is not
    // enabled or missing.
    bool Choose(int32_t itemId) { return host::OpenPanelFlyout(panel) && host::ChoosePanelFlyoutItem(panel, itemId); }
    bool Checked(int32_t itemId) { return host::FindFlyoutItem(root, itemId)->checked; }

    Art& Add(ArtType type, Art& parent) {
        Art* made = nullptr;
        EXPECT_EQ(doc->NewArt(type, kHostPlaceInsideLast, parent, &made), kHostOK);
        return *made;
    }
    Art& LayerGroup(int index = 0) { return doc->LayerAt(index)->Group(); }
    void Select(Art& art) { doc->SetAttributes(art, kHostArtSelected, kHostArtSelected); }

    // An open path through the points, stroked with the width; a corner anchor each.
    Art& AddLine(const std::vector<HostPoint>& points, double width = 1.0, int layer = 0) {
        Art& path = Add(ArtType::path, LayerGroup(layer));
        for (const HostPoint& p : points) path.Path()->anchors.push_back(host::Anchor{p, p, p, 1});
        path.Path()->style.strokeWidth = width;
        return path;
    }
    // A raster of the colour space, every pixel `value`, one pixel per point.
    Art& AddRaster(Art& parent, int16_t colorSpace, int32_t width = 40, int32_t height = 30, uint8_t value = 128) {
        Art& raster = Add(ArtType::raster, parent);
        raster.Raster()->Resize(width, height);
        raster.Raster()->colorSpace = colorSpace;
        raster.Raster()->matrix = HostMatrix{1, 0, 0, 1, 0, static_cast<double>(height)};
        std::fill(raster.Raster()->pixels.begin(), raster.Raster()->pixels.end(), value);
        return raster;
    }
    // The original image as "Assign as Original" leaves it: a gray raster named
    // "[*]" in a layer titled "[*]", with a view onto it.
    Art& AddOriginal() {
        host::Layer& layer = doc->InsertLayer(doc->LayerCount(), u"[*]");
        // Small, for the preview's solver is costly.
        Art& raster = AddRaster(layer.Group(), host::kColorSpaceGray, 12, 10);
        doc->Rename(raster, u"[*]");
        doc->view = host::DocumentView::Showing(HostRect{-1, 11, 13, -1}, 1);
        return raster;
    }
    // The preview raster, null when there is none.
    Art* Preview() {
        for (int i = 0; i < doc->LayerCount(); ++i) {
            if (doc->LayerAt(i)->title != u"[$]") continue;
            for (Art* a = doc->LayerAt(i)->Group().FirstChild(); a; a = a->Next())
                if (a->Type() == ArtType::raster && a->Name() == u"[$]") return a;
        }
        return nullptr;
    }
    host::Layer* LayerTitled(const std::u16string& title) {
        for (int i = 0; i < doc->LayerCount(); ++i)
            if (doc->LayerAt(i)->title == title) return doc->LayerAt(i);
        return nullptr;
    }

    std::unique_ptr<testing_support::ModuleHost> app;
    HostPanel panel = nullptr;
    HostFlyoutMenu root = nullptr;
    Document* doc = nullptr;
};

}  // namespace flyout_test
