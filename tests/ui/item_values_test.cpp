// Values of controls: units, ranges, values in points and in the control's
// unit, the text shown, and the commit of typed text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "ui/item_funcs.h"
#include "ui/toolkit_fixture.h"
#include "ui/unit_values.h"

namespace {

// The fixture opens a toolkit dialog and uses its item 4 as the edit under test.
class ItemValuesTest : public ui_test::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        dialog = OpenDialog();
        edit = GetDlgItem(dialog, 4);
    }
    // Types the text and commits it as leaving the edit would.
    bool TypeAndCommit(const std::u16string& text) {
        SetWindowTextW(edit, text.c_str());
        return ItemCommitText(edit);
    }
    HWND dialog = nullptr;
    HWND edit = nullptr;
};

// The record keeps the value in the control's unit (10 pt = 10 × 25.4 / 72 mm), while the real
// getter converts it back to points. The text shows four decimals with the unit.
TEST_F(ItemValuesTest, TenPointsInAMillimetreControl) {
    ItemSetUnits(edit, kUnitMillimetres);
    ItemSetRealValue(edit, 10.0);
    ASSERT_NE(ControlRecordOf(edit), nullptr);
    EXPECT_EQ(ControlRecordOf(edit)->value, 3.5277777777777777) << "stored in millimetres";
    EXPECT_EQ(ItemGetRealValue(edit), 10.0) << "read back in points";
    EXPECT_EQ(standin::WindowText(edit), u"3.5278 mm");

    // An integer 10 becomes round(3.5277…) = 4 in the record, and the integer getter answers 4.
    ItemSetIntValue(edit, 10);
    EXPECT_EQ(ControlRecordOf(edit)->value, 4.0) << "round(3.527...) millimetres";
    EXPECT_EQ(ItemGetIntValue(edit), 4);
    EXPECT_EQ(standin::WindowText(edit), u"4 mm");
}

// The cases run in order on one control, so each changed flag compares with the previous case.
// "2.0" after "2" is unchanged, and "abc" is unchanged because the value was already 0.
TEST_F(ItemValuesTest, PlainNumbersAreParsedAndShownByTheToolkit) {
    struct Case {
        std::u16string typed;
        double value;
        std::u16string shown;
        bool changed;
    };
    const Case cases[] = {
        {u"abc", 0.0, u"0", false},      // no number reads as 0 (the value was 0)
        {u"1.500000", 1.5, u"1.5", true},
        {u"2", 2.0, u"2", true},
        {u"2.0", 2.0, u"2", false},
        {u"nan", 2.0, u"2", false},      // NaN keeps the value
        {u"-7", -5.0, u"-5", true},      // clamped to the minimum
        {u"1e300", 50.0, u"50", true},   // and to the maximum
        {u" 12abc", 12.0, u"12", true},  // the leading number
    };
    ItemSetUnits(edit, kUnitNumber);
    ItemSetRealMin(edit, -5);
    ItemSetRealMax(edit, 50);
    for (const Case& c : cases) {
        EXPECT_EQ(TypeAndCommit(c.typed), c.changed) << std::string(c.typed.begin(), c.typed.end());
        EXPECT_EQ(ControlRecordOf(edit)->value, c.value) << std::string(c.typed.begin(), c.typed.end());
        EXPECT_EQ(standin::WindowText(edit), c.shown);
    }
}

// Unlike the host-read units, where text without a number keeps the old value, a plain number
// control reads "abc" as 0, so 3 becomes 0.
TEST_F(ItemValuesTest, AbcInAPlainControlShowsZero) {
    ItemSetUnits(edit, kUnitNumber);
    ItemSetRealValue(edit, 3);
    EXPECT_TRUE(TypeAndCommit(u"abc"));
    EXPECT_EQ(standin::WindowText(edit), u"0");
    EXPECT_EQ(ItemGetRealValue(edit), 0.0);
}

// Millimetre text is read by the host: 3 becomes 8.503937 points internally, typing "3 mm" again
// reports no change, and 900 is clamped so the value in points is 400.
TEST_F(ItemValuesTest, OtherUnitsAreReadByTheHost) {
    ItemSetUnits(edit, kUnitMillimetres);
    ItemInitReal(edit, kUnitMillimetres, 0.01f, 400.0f);
    ItemSetRealValue(edit, 1.0);
    EXPECT_TRUE(TypeAndCommit(u"3"));
    EXPECT_NEAR(ItemGetRealValue(edit), 8.503937, 1e-6);
    EXPECT_EQ(standin::WindowText(edit), u"3 mm");
    EXPECT_FALSE(TypeAndCommit(u"3 mm")) << "the same value";
    EXPECT_TRUE(TypeAndCommit(u"900"));
    EXPECT_NEAR(ItemGetRealValue(edit), 400.0, 1e-4) << "the host clamps to the range";

    // Above unit 4, what follows the number's last digit is cut before the host reads it.
    const HWND percent = GetDlgItem(dialog, 5);
    ItemInitReal(percent, kUnitPercent, 1.0f, 99.0f);
    SetWindowTextW(percent, u"45 %x");
    EXPECT_TRUE(ItemCommitText(percent));
    EXPECT_EQ(ItemGetRealValue(percent), 45.0);
    EXPECT_EQ(standin::WindowText(percent), u"45%");
}

// Each pair is the code set and the code read back. Several codes that are set are stored as a
// different code.
TEST_F(ItemValuesTest, UnitCodesStored) {
    const int16_t cases[][2] = {{5, 3}, {8, 3}, {10, 3}, {6, 6}, {7, 7}, {2, 2}, {0, 0}};
    for (const auto& c : cases) {
        ItemSetUnits(edit, c[0]);
        EXPECT_EQ(ItemGetUnits(edit), c[1]) << c[0];
    }
}

// A maximum below the minimum is raised to it, so (10, 5) gives 10 and 10. The millimetre minimum
// keeps the float rounding of 0.01f before conversion, and an integer 250 is clamped to the
// maximum of 100.
TEST_F(ItemValuesTest, RangesInitialisedThroughSinglePrecision) {
    ItemInitReal(edit, kUnitPoints, 10.0f, 5.0f);
    EXPECT_EQ(ItemGetRealMin(edit), 10.0);
    EXPECT_EQ(ItemGetRealMax(edit), 10.0) << "the maximum is at least the minimum";
    ItemInitReal(edit, kUnitMillimetres, 0.01f, 400.0f);
    EXPECT_EQ(ItemGetRealMin(edit), static_cast<double>(0.01f) * 0.35277777777777775);
    ItemInitInt(edit, kUnitNumber, -100, 100);
    EXPECT_EQ(ItemGetIntMin(edit), -100);
    EXPECT_EQ(ItemGetIntMax(edit), 100);
    ItemSetIntValue(edit, 250);
    EXPECT_EQ(ItemGetIntValue(edit), 100);
    EXPECT_EQ(standin::WindowText(edit), u"100");
}

// Both the label (item 9), which has no record, and a null handle give the none values: 0,
// INT32_MIN, NaN, and false on commit.
TEST_F(ItemValuesTest, WithoutARecordTheGettersAnswerTheirNoneValues) {
    const HWND label = GetDlgItem(dialog, 9);
    for (const HWND control : {label, static_cast<HWND>(nullptr)}) {
        EXPECT_EQ(ItemGetIntValue(control), 0);
        EXPECT_EQ(ItemGetRealValue(control), 0.0);
        EXPECT_EQ(ItemGetUnits(control), 0);
        EXPECT_EQ(ItemGetIntMin(control), std::numeric_limits<int32_t>::min());
        EXPECT_EQ(ItemGetIntMax(control), std::numeric_limits<int32_t>::min());
        EXPECT_TRUE(std::isnan(ItemGetRealMin(control)));
        EXPECT_TRUE(std::isnan(ItemGetRealMax(control)));
        EXPECT_FALSE(ItemCommitText(control));
    }
    EXPECT_EQ(ControlRecordOf(label), nullptr) << "reading attaches nothing";
}

// Each new edit, with ids from 2000, gets a record when its units are set. Once kMaxControlRecords
// are used, the edit that had none gets none, and its getters answer the none values.
TEST_F(ItemValuesTest, ADialogHandsOutAtMost128Records) {
    for (int i = 0; i < kMaxControlRecords; ++i) {
        const HWND control = CreateWindowExW(0, u"Edit", u"", WS_CHILD, 0, 0, 10, 10, dialog,
                                             reinterpret_cast<HMENU>(static_cast<intptr_t>(2000 + i)), nullptr, nullptr);
        ItemSetUnits(control, kUnitPoints);
        ASSERT_NE(ControlRecordOf(control), nullptr) << i;
    }
    EXPECT_EQ(record->controlCount, kMaxControlRecords);
    ItemSetRealValue(edit, 5.0);
    EXPECT_EQ(ControlRecordOf(edit), nullptr) << "the 129th control gets none";
    EXPECT_EQ(ItemGetRealValue(edit), 0.0);
    EXPECT_EQ(ItemGetIntMin(edit), std::numeric_limits<int32_t>::min());
}

// Setting NaN leaves 7 in place. Integer reads saturate: ±1e100 become the int32 limits, and the
// open maximum of a points control reads as INT32_MAX.
TEST_F(ItemValuesTest, NoNumberAndHugeNumbersLoseNothing) {
    ItemSetUnits(edit, kUnitPoints);
    ItemSetRealValue(edit, 7.0);
    ItemSetRealValue(edit, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(ItemGetRealValue(edit), 7.0) << "a value that is no number changes nothing";
    ControlRecordOf(edit)->value = 1e100;
    EXPECT_EQ(ItemGetIntValue(edit), std::numeric_limits<int32_t>::max()) << "saturates";
    ControlRecordOf(edit)->value = -1e100;
    EXPECT_EQ(ItemGetIntValue(edit), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ItemGetIntMax(edit), std::numeric_limits<int32_t>::max()) << "the open maximum 1e200";
}

// This dialog is made from the resource without the toolkit, so even with the record pointer
// placed in its user data, no control record is handed out and the control's user data stays 0.
TEST_F(ItemValuesTest, ANonToolkitDialogHandsOutNoRecords) {
    const HWND plain = CreateDialogParamW(gModuleHandle, MAKEINTRESOURCEW(ui_test::kValueDialog), nullptr, nullptr, 0);
    const HWND control = GetDlgItem(plain, 4);
    SetWindowLongPtrW(plain, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record.get()));
    ItemSetRealValue(control, 3.0);
    EXPECT_EQ(ControlRecordOf(control), nullptr) << "only the toolkit's own dialogs hold records";
    EXPECT_EQ(GetWindowLongPtrW(control, GWLP_USERDATA), 0);
}

}  // namespace
