// The Engrave Panel with its child dialog over a document of two layers
// ("Lines" on top and current, "Back" below), refreshed once, and the gestures
// of a user on the dialog: typing into an edit and leaving it with Enter,
// picking a combo entry, clicking, working the level-map list.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "document/layer_settings_entries.h"
#include "host/model/document.h"
#include "ui/panel_fixture.h"
#include "ui/panel_refresh.h"
#include "win32/user_actions.h"

namespace panel_test {

// Stored entries built byte for byte as documents hold them.
using document_tests::Nodes;
using document_tests::Packed;

// The line interval of 1 point in millimetres, as the panel computes it.
constexpr float kOnePointMm = 0.35277778f;

class PanelDialogTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        auto document = std::make_unique<host::Document>();
        document->InsertLayer(0, u"Lines");
        document->InsertLayer(1, u"Back");
        Host().SetDocument(std::move(document));
        ASSERT_EQ(Create(), 0);
        RefreshEngravePanel(object.get());
        standin::TakeReports();
    }
    void TearDown() override {
        EXPECT_TRUE(standin::TakeReports().empty());
        PanelTest::TearDown();
    }

    host::Document& Doc() { return *Host().CurrentDocument(); }
    host::Dictionary& Dict(int layer = 0) { return Doc().LayerAt(layer)->Group().Dict(); }
    const host::Bytes* Entry(const char* key, int layer = 0) { return Dict(layer).Get<host::Bytes>(key); }
    std::u16string Text(int id) { return standin::WindowText(Control(id)); }
    bool Enabled(int id) { return IsWindowEnabled(Control(id)) != FALSE; }

    // Types into the edit and leaves it with Enter, which commits the text.
    void TypeAndLeave(int id, std::u16string text) {
        ASSERT_TRUE(standin::TypeText(Control(id), text));
        if (text.empty()) {
            ASSERT_TRUE(standin::PressKey(Control(id), VK_DELETE));  // clears the selected text
        }
        ASSERT_TRUE(standin::PressKey(Control(id), VK_RETURN));
        ASSERT_NE(GetFocus(), Control(id)) << "Enter moves the focus away";
    }
    void Pick(int id, int index) { ASSERT_TRUE(standin::PickEntry(Control(id), index)); }
    void MakeCurrent(int layer) { Doc().SetCurrentLayer(*Doc().LayerAt(layer)); }
    void SetInterval(double points) { Doc().Dict().Set("StrokeInterval", points); }
};

}  // namespace panel_test
