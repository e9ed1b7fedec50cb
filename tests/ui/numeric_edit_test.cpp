// Numeric edits: steps by keys and wheel, ranges, single precision, and one
// notification per burst of key repeats.
#include <gtest/gtest.h>

#include <vector>

#include "ui/item_funcs.h"
#include "ui/numeric_edit.h"
#include "ui/toolkit_fixture.h"
#include "ui/unit_values.h"

namespace {

// Counts notifications across calls; SetUp zeroes it after configuring the edit, so the setup's
// own changes are not counted.
int gNotified = 0;
void CountNotify(HWND, int32_t) {
    ++gNotified;
}

class NumericEditTest : public ui_test::ToolkitTest {
protected:
    // Edit 4 becomes a real value in points with range 0 to 100, starting at 50 with a step of
    // 0.1.
    void SetUp() override {
        ToolkitTest::SetUp();
        dialog = OpenDialog();
        edit = GetDlgItem(dialog, 4);
        ItemInitReal(edit, kUnitPoints, 0.0f, 100.0f);
        ItemSetRealValue(edit, 50.0);
        ItemSetStep(edit, 0.1);
        ItemSetNotifyProc(edit, &CountNotify);
        gNotified = 0;
    }
    HWND dialog = nullptr;
    HWND edit = nullptr;
};

TEST_F(NumericEditTest, KeysAndWheelStepTheValue) {
    struct Case {
        int key;       // 0: the wheel
        int count;     // key-downs, or wheel delta
        bool shift;
        double value;  // after the gesture, from 50
    };
    // Worked numbers: up and down keys move one step (±0.1), the page keys move ten steps (±1); a
    // wheel delta of 120 is one step, -240 two steps down, and Shift makes it ten; 60 is less than
    // a notch and the left arrow is no step, so both stay at 50.
    const Case cases[] = {
        {VK_UP, 1, false, 50.1},    {VK_DOWN, 1, false, 49.9},  {VK_PRIOR, 1, false, 51.0},
        {VK_NEXT, 1, false, 49.0},  {0, 120, false, 50.1},      {0, -240, false, 49.8},
        {0, 120, true, 51.0},       {0, 60, false, 50.0},       {VK_LEFT, 1, false, 50.0},
    };
    for (const Case& c : cases) {
        ItemSetRealValue(edit, 50.0);
        if (c.key) {
            standin::PressKey(edit, c.key, c.count);
        } else {
            standin::TurnWheel(edit, c.count, c.shift);
        }
        EXPECT_NEAR(ItemGetRealValue(edit), c.value, 1e-5) << c.key << " " << c.count;
    }
    // 50.1 has no exact binary form, so the stored double equals 50.1 rounded to float and widened
    // back.
    ItemSetRealValue(edit, 50.0);
    standin::PressKey(edit, VK_UP);
    EXPECT_EQ(ControlRecordOf(edit)->value, static_cast<double>(static_cast<float>(50.1)))
        << "the value passes through single precision";
}

TEST_F(NumericEditTest, TheRangeHoldsAndTypedTextCountsFirst) {
    // The typed 99.95 is read before the step: 99.95 + 1 = 100.95 is clamped to the top of 100,
    // and the text is rewritten with the unit.
    SetWindowTextW(edit, u"99.95 pt");
    standin::PressKey(edit, VK_PRIOR);
    EXPECT_EQ(ItemGetRealValue(edit), 100.0);
    EXPECT_EQ(standin::WindowText(edit), u"100 pt");
    standin::PressKey(edit, VK_DOWN);
    EXPECT_NEAR(ItemGetRealValue(edit), 99.9, 1e-5);
}

TEST_F(NumericEditTest, ARepeatingKeyNotifiesOnceWithTheLast) {
    // Three repeated key-downs step three times but notify only once, with the last value; a
    // separate press then notifies again.
    standin::PressKey(edit, VK_UP, 3);
    EXPECT_NEAR(ItemGetRealValue(edit), 50.3, 1e-5) << "every repeat steps";
    EXPECT_EQ(gNotified, 1);
    standin::PressKey(edit, VK_UP);
    EXPECT_EQ(gNotified, 2);
}

TEST_F(NumericEditTest, WithoutANotifyProcedureItPreviews) {
    // With no notify procedure, a step goes to the OK button's procedure as a preview, but only
    // while the preview check box is checked.
    ItemSetNotifyProc(edit, nullptr);
    // The counter is static so that the captureless lambda, converted to a plain function pointer,
    // can reach it.
    static int previews = 0;
    previews = 0;
    ItemSetNotifyProc(GetDlgItem(dialog, IDOK), [](HWND, int32_t) { ++previews; });
    standin::PressKey(edit, VK_UP);
    EXPECT_EQ(previews, 0) << "the preview box is not checked";
    standin::Click(GetDlgItem(dialog, kPreviewCheckBoxId));
    previews = 0;
    standin::PressKey(edit, VK_UP);
    EXPECT_EQ(previews, 1);
}

TEST_F(NumericEditTest, OtherMessagesReachTheEditAndStepsCanChange) {
    ItemSetStep(edit, 2.0);
    // The edit's window procedure has been replaced by NumericEditProc, yet typing still reaches
    // the edit, and a step of 2 from the typed 12 gives 14.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_WNDPROC)), &NumericEditProc);
    ASSERT_TRUE(standin::TypeText(edit, u"12"));
    EXPECT_EQ(standin::WindowText(edit), u"12") << "typing still works";
    standin::PressKey(edit, VK_UP);
    EXPECT_EQ(ItemGetRealValue(edit), 14.0);
    const HWND other = GetDlgItem(dialog, 5);
    // Control 5 is given a step as well, and typed text still reaches it through its procedure.
    ItemSetStep(other, 1.0);
    standin::TypeText(other, u"x");
    EXPECT_EQ(standin::WindowText(other), u"x") << "a second numeric edit forwards alike";
}

}  // namespace
