// Dialog templates: both binary forms, damaged ones, and the windows made from
// them (dialog units to pixels).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/dialog_template.h"
#include "win32/dialog_writer.h"
#include "win32/standin_fixture.h"

namespace {

using win32::DialogTemplate;
using win32::ParseDialogTemplate;
using win32_test::DialogWriter;

// `OkCancel` gives buttons 1 and 2, then come label 3, edit 4 and a ComboBoxEx32 with id 6 sized
// 12 x 140 and moved to (88, 102): five items in all. The default style has DS_SETFONT, so an 8 pt
// "MS Shell Dlg" font is written.
DialogWriter SampleDialog() {
    DialogWriter dialog;
    dialog.caption = u"Line Interval";
    dialog.OkCancel().Label(3, u"Line Interval:").Edit(4).Control(6, u"ComboBoxEx32", CBS_DROPDOWNLIST, 12, 140);
    dialog.controls.back().x = 88;
    dialog.controls.back().y = 102;
    return dialog;
}

// Items 0, 2 and 3 are written as predefined class ordinals and item 4 by name. Both forms must
// read back the same names, ids, sizes, title and font.
TEST(DialogTemplates, BothFormsReadAlike) {
    for (const bool extended : {true, false}) {
        const DialogWriter writer = SampleDialog();
        const std::vector<uint8_t> bytes = extended ? writer.Extended() : writer.Standard();
        DialogTemplate parsed;
        std::string problem;
        ASSERT_TRUE(ParseDialogTemplate(bytes.data(), bytes.size(), &parsed, &problem)) << problem;
        EXPECT_EQ(parsed.extended, extended);
        EXPECT_EQ(parsed.title, u"Line Interval");
        EXPECT_TRUE(parsed.hasFont);
        EXPECT_EQ(parsed.pointSize, 8);
        EXPECT_EQ(parsed.typeface, u"MS Shell Dlg");
        ASSERT_EQ(parsed.items.size(), 5u);
        EXPECT_EQ(parsed.items[0].className, u"Button") << "predefined class ordinals become names";
        EXPECT_EQ(parsed.items[2].className, u"Static");
        EXPECT_EQ(parsed.items[3].className, u"Edit");
        EXPECT_EQ(parsed.items[4].className, u"ComboBoxEx32");
        EXPECT_EQ(parsed.items[4].id, 6u);
        EXPECT_EQ(parsed.items[4].x, 88);
        EXPECT_EQ(parsed.items[4].cy, 140);
        EXPECT_EQ(parsed.items[2].title.text, u"Line Interval:");
    }
}

// Every prefix shorter than the whole template is tried, from 0 bytes up, and each must be
// refused.
TEST(DialogTemplates, EveryTruncationIsRefused) {
    const std::vector<uint8_t> bytes = SampleDialog().Extended();
    for (size_t size = 0; size < bytes.size(); ++size) {
        DialogTemplate parsed;
        std::string problem;
        // The last item ends with a two-byte count; only the whole template is whole.
        EXPECT_FALSE(ParseDialogTemplate(bytes.data(), size, &parsed, &problem)) << "size " << size;
    }
}

// Without DS_SETFONT the writer leaves out the font fields. The parser must not read any either,
// or the five items after them would be misread. A null `problem` is also accepted.
TEST(DialogTemplates, AFontIsReadOnlyWithItsStyleBit) {
    DialogWriter writer = SampleDialog();
    writer.style &= ~static_cast<DWORD>(DS_SETFONT);
    const std::vector<uint8_t> bytes = writer.Extended();
    DialogTemplate parsed;
    ASSERT_TRUE(ParseDialogTemplate(bytes.data(), bytes.size(), &parsed, nullptr));
    EXPECT_FALSE(parsed.hasFont);
    EXPECT_EQ(parsed.items.size(), 5u);
}

// `PixelsOf` builds a 100 x 80 unit dialog holding one 40-unit-wide edit with id 4, creates it
// under `parent`, and measures the dialog and the edit. It keeps the edit width in `editWidth` and
// destroys the dialog before returning.
class DialogUnitsTest : public win32_test::StandInTest {
protected:
    // The window size of a modeless dialog of 100 x 80 dialog units.
    SIZE PixelsOf(WORD pointSize, HWND parent) {
        DialogWriter writer;
        writer.pointSize = pointSize;
        writer.Size(100, 80).Edit(4);
        writer.controls.back().cx = 40;
        const std::vector<uint8_t> bytes = writer.Extended();
        const HWND dialog = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()),
                                                       parent, nullptr, 0);
        EXPECT_NE(dialog, nullptr);
        RECT rect{};
        GetWindowRect(dialog, &rect);
        RECT edit{};
        GetWindowRect(GetDlgItem(dialog, 4), &edit);
        editWidth = edit.right - edit.left;
        DestroyWindow(dialog);
        return SIZE{rect.right - rect.left, rect.bottom - rect.top};
    }
    LONG editWidth = 0;
};

// Worked: at 8 pt, 100 units x 1.5 = 150 wide, 80 x 1.625 = 130 high, and the edit is 40 x 1.5 =
// 60. At 150 %, those become 225, 195 and 90.
TEST_F(DialogUnitsTest, PixelsFollowTheFontAndTheScale) {
    struct Case {
        WORD pointSize;
        int scale;
        LONG width, height, edit;
    };
    // 8 pt: 1.5 x 1.625 pixels per unit; 9 pt: 1.75 x 1.875; then times the scale.
    const Case cases[] = {
        {8, 100, 150, 130, 60},
        {9, 100, 175, 150, 70},
        {8, 150, 225, 195, 90},
    };
    const HWND owner = TopLevel();
    for (const Case& c : cases) {
        // The scale is set for the owner before each case, so each dialog is measured at its
        // case's scale.
        StandInSetMonitorScale(owner, c.scale);
        const SIZE size = PixelsOf(c.pointSize, owner);
        EXPECT_EQ(size.cx, c.width) << c.pointSize << " pt at " << c.scale << " %";
        EXPECT_EQ(size.cy, c.height) << c.pointSize << " pt at " << c.scale << " %";
        EXPECT_EQ(editWidth, c.edit);
    }
}

// An item of an unknown class makes creation answer null. The unchanged window count shows that no
// dialog or child window made before the failure remains.
TEST_F(DialogUnitsTest, AnUnknownControlClassFailsTheDialog) {
    DialogWriter writer;
    writer.Control(5, u"NoSuchControl", 0);
    const std::vector<uint8_t> bytes = writer.Extended();
    const size_t before = StandInWindowCount();
    EXPECT_EQ(CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr, nullptr,
                                         0),
              nullptr);
    EXPECT_EQ(StandInWindowCount(), before) << "nothing is left behind";
}

}  // namespace
