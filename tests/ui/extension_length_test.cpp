// The "extend length" dialog keeps the last accepted length for the life of the
// loaded module, 1.0 point at first, within -100 to 100 points.
#include <gtest/gtest.h>

#include <memory>

#include "host/model/document.h"
#include "panel_fixture.h"
#include "ui/extension_length.h"
#include "win32/user_actions.h"

namespace {

using standin::UserAction;
constexpr int kLengthEdit = 4;

class ExtensionLength : public panel_test::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        auto document = std::make_unique<host::Document>();
        document->InsertLayer(0, u"Lines");
        Host().SetDocument(std::move(document));
    }
    void TearDown() override {
        EXPECT_TRUE(standin::TakeReports().empty());
        PanelTest::TearDown();
    }
    // Runs the dialog with the actions; answers whether it was accepted.
    bool Ask(std::vector<UserAction> actions) {
        standin::QueueDialogActions(std::move(actions));
        return AskExtensionLength();
    }
};

// One test: the length lives as long as the module, across dialogs.
TEST_F(ExtensionLength, OffersTheLastAcceptedLength) {
    EXPECT_DOUBLE_EQ(::ExtensionLength(), 1.0);
    std::u16string firstShown, laterShown;
    auto read = [](std::u16string& text) {
        return UserAction::Observe(
            [&text](HWND dialog) { text = standin::WindowText(GetDlgItem(dialog, kLengthEdit)); });
    };
    EXPECT_TRUE(Ask({read(firstShown), UserAction::Click(1)}));
    EXPECT_DOUBLE_EQ(::ExtensionLength(), 1.0);

    EXPECT_TRUE(Ask({UserAction::Type(kLengthEdit, u"-5"), UserAction::Click(1)}));
    EXPECT_DOUBLE_EQ(::ExtensionLength(), -5.0);
    EXPECT_FALSE(Ask({read(laterShown), UserAction::Type(kLengthEdit, u"7"), UserAction::Click(2)}));
    EXPECT_DOUBLE_EQ(::ExtensionLength(), -5.0) << "Cancel keeps the length";
    EXPECT_NE(laterShown, firstShown) << "the accepted length is offered again";

    EXPECT_TRUE(Ask({UserAction::Type(kLengthEdit, u"500"), UserAction::Click(1)}));
    EXPECT_NEAR(::ExtensionLength(), 100.0, 1e-9) << "held at the range's end";

    EXPECT_TRUE(Ask({UserAction::Type(kLengthEdit, u"1"), UserAction::Click(1)}));  // as the next test expects
}

}  // namespace
