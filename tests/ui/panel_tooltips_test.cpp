// Tooltips of the panel dialog: made on the first mouse movement, one tool per
// registered control, each tip asked for when it shows, gone with the dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/panel_fixture.h"
#include "ui/panel_tooltips.h"

namespace {

using panel_test::PanelTest;

// Each test starts with a created panel whose dialog has had one mouse movement, so the tooltip
// window already exists.
class PanelTooltips : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        ASSERT_EQ(Create(), 0);
        EnableWindow(object->panelDialog, TRUE);  // as a refresh with an open document does
        // The first mouse movement over the dialog is what makes the tooltip window; without it
        // panelTooltip would still be null.
        ASSERT_TRUE(standin::MoveMouse(object->panelDialog, POINT{2, 2}));
        ASSERT_NE(object->panelTooltip, nullptr);
    }
    // A ComboBoxEx holds an inner combo box, and CBEM_GETCOMBOCONTROL returns that child; the
    // tools are registered on the child, where the mouse actually is.
    HWND InnerCombo(int id) {
        return reinterpret_cast<HWND>(SendMessageW(Control(id), CBEM_GETCOMBOCONTROL, 0, 0));
    }
};

TEST_F(PanelTooltips, AreMadeOnceForTheDialog) {
    const HWND tooltip = object->panelTooltip;
    // A child window cannot own: the owner is the window the dialog lives in.
    EXPECT_EQ(GetWindow(tooltip, GW_OWNER), static_cast<HWND>(object->panelWindow));
    EXPECT_EQ(GetWindowLongW(tooltip, GWL_STYLE) & 0xFF, 0x21);
    // The 500-pixel width limit lets long tips wrap onto several lines, and tips stay up for 10000
    // ms.
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETMAXTIPWIDTH, 0, 0), 500);
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 10000);
    ASSERT_TRUE(standin::MoveMouse(object->panelDialog, POINT{5, 5}));
    // A second movement reuses the existing window instead of making another.
    EXPECT_EQ(object->panelTooltip, tooltip) << "one tooltip window";
}

// Twelve tools: the inner combos of 7, 10 and 6 come first, then the plain controls in rising id
// order; the check expects the index order of TTM_ENUMTOOLSW to match.
TEST_F(PanelTooltips, RegistersTheInnerCombosThenTheControls) {
    const std::vector<HWND> expected = {InnerCombo(7), InnerCombo(10), InnerCombo(6), Control(4),  Control(8),
                                        Control(9),    Control(14),    Control(16),   Control(20), Control(22),
                                        Control(23),   Control(24)};
    const HWND tooltip = object->panelTooltip;
    ASSERT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), static_cast<LRESULT>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        ASSERT_TRUE(SendMessageW(tooltip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&tool)));
        EXPECT_EQ(reinterpret_cast<HWND>(tool.uId), expected[i]) << i;
        EXPECT_EQ(tool.uFlags, 0x11u);
        EXPECT_EQ(tool.hwnd, object->panelDialog);
        // LPSTR_TEXTCALLBACKW makes the tooltip send TTN_GETDISPINFOW whenever a tip is about to
        // show, so the text is looked up at that moment.
        EXPECT_EQ(tool.lpszText, LPSTR_TEXTCALLBACKW);
    }
}

TEST_F(PanelTooltips, EachControlShowsItsTip) {
    // A \r\n in a tip splits it into a title line and a description line.
    EXPECT_EQ(standin::Hover(InnerCombo(6)), u"Drawing Mode\r\nControl how the draw the lines.");
    EXPECT_EQ(standin::Hover(InnerCombo(7)), u"Cap style of line head.\r\n◖ for round cap,\r\n◄ for sharp cap.");
    EXPECT_EQ(standin::Hover(Control(20)), u"Wave Length");
    EXPECT_EQ(standin::Hover(Control(22)), u"Wave Amplitude\r\rSet a nonzero value to make lines shake.");
    // Only the first 21 characters are compared, the name before the rest of the tip.
    EXPECT_EQ(standin::Hover(Control(24)).substr(0, 21), u"Name of Divider Layer");
    EXPECT_EQ(standin::Hover(Control(5)), u"") << "a label has no tool";
}

TEST_F(PanelTooltips, TheChineseTipsFollowTheLanguage) {
    // An offset of 0 selects the Chinese table, so the same control 20 now shows its Chinese tip.
    gLanguageOffset = 0;
    EXPECT_EQ(standin::Hover(Control(20)), u"波长");
}

TEST_F(PanelTooltips, GoWithTheDialog) {
    const HWND tooltip = object->panelTooltip;
    // Destroying the dialog destroys the tooltip with it and clears panelTooltip.
    DestroyWindow(object->panelDialog);
    EXPECT_FALSE(IsWindow(tooltip));
    EXPECT_EQ(object->panelTooltip, nullptr);
    // The dialog handle is cleared so the fixture holds no handle to a destroyed window.
    object->panelDialog = nullptr;
}

// Ids with no tip of their own, a label's id or a negative id, get the placeholder "..." rather
// than null.
TEST(PanelTooltipText, ControlsWithoutATipShowDots) {
    EXPECT_EQ(std::u16string(PanelTooltipText(5)), u"...");
    EXPECT_EQ(std::u16string(PanelTooltipText(-1)), u"...");
}

TEST_F(PanelTest, TheDialogAnswersNothingWithoutItsObject) {
    ASSERT_EQ(Create(), 0);
    EnableWindow(object->panelDialog, TRUE);  // as a refresh with an open document does
    // Without the property the dialog cannot find its object, so the mouse movement makes no
    // tooltip.
    RemovePropW(object->panelDialog, kPanelObjectProperty);
    ASSERT_TRUE(standin::MoveMouse(object->panelDialog, POINT{2, 2}));
    EXPECT_EQ(object->panelTooltip, nullptr);
    // The property is put back so later handling of the dialog finds the object again.
    SetPropW(object->panelDialog, kPanelObjectProperty, object.get());
}

TEST_F(PanelTest, ATipAskedForByControlIdIsAnswered) {
    ASSERT_EQ(Create(), 0);
    NMTTDISPINFOW request{};
    request.hdr.code = TTN_GETDISPINFOW;
    // The lookup must work both for tools keyed by window and for a plain control id like this
    // one.
    request.hdr.idFrom = 8;  // an id, not a window: no TTF_IDISHWND
    SendMessageW(object->panelDialog, WM_NOTIFY, 8, reinterpret_cast<LPARAM>(&request));
    ASSERT_NE(request.lpszText, nullptr);
    EXPECT_EQ(std::u16string(request.lpszText).substr(0, 21), u"Line head cap length.");
}

}  // namespace
