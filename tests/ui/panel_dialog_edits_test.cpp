// The panel dialog's edits, combo boxes and check box as a user works them:
// what each stores in the current layer, what the controls show afterwards,
// and the ranges typed values are brought into.
#include <gtest/gtest.h>

#include <string>

#include "ui/panel_dialog_fixture.h"

namespace {

using panel_test::kOnePointMm;
using panel_test::Packed;
using panel_test::PanelDialogTest;

TEST_F(PanelDialogTest, ADashLevelAboveTheRangeIsShownAndStoredAsItsTop) {
    // Edit 14 holds the dash level and edit 16 the dash size, which stays disabled until a dash
    // exists.
    ASSERT_FALSE(Enabled(16)) << "no dash yet";
    TypeAndLeave(14, u"80");
    EXPECT_EQ(Text(14), u"75");
    ASSERT_NE(Entry(kDashSettingKey), nullptr);
    // The top of the level range is 75, so 80 is stored and shown as 75; the size starts at one
    // line interval of 0.3528 mm, shown rounded as "0.35".
    EXPECT_EQ(*Entry(kDashSettingKey), Packed(int32_t{75}, kOnePointMm)) << "the size starts at the line interval";
    EXPECT_EQ(Text(16), u"0.35");
    EXPECT_TRUE(Enabled(16));

    // Typing the same value that is too high again changes nothing.
    TypeAndLeave(14, u"80");
    EXPECT_EQ(Text(14), u"75") << "the edit shows what the layer holds";
    EXPECT_EQ(*Entry(kDashSettingKey), Packed(int32_t{75}, kOnePointMm));
}

TEST_F(PanelDialogTest, ANegativeDashLevelRemovesTheDash) {
    TypeAndLeave(14, u"50");
    ASSERT_TRUE(Dict().Has(kDashSettingKey));
    // A negative level removes the dash key, empties both edits, disables the size edit and resets
    // the panel's copy of the level to 0.
    TypeAndLeave(14, u"-3");
    EXPECT_FALSE(Dict().Has(kDashSettingKey));
    EXPECT_EQ(Text(14), u"");
    EXPECT_EQ(Text(16), u"");
    EXPECT_FALSE(Enabled(16));
    EXPECT_EQ(object->panelSettings.dashLevel, 0);
}

// A text with no number in it is a slip of the keys: the level stays, and the
// layer keeps its dash; an empty text still turns the dash off.
TEST_F(PanelDialogTest, ADashLevelWithNoNumberIsNotTaken) {
    TypeAndLeave(14, u"50");
    const auto stored = *Entry(kDashSettingKey);
    // None of these texts starts with a number: "-" is a sign alone and "x12" starts with a
    // letter.
    for (const char16_t* typed : {u"abc", u"nan", u" ", u"-", u"x12"}) {
        TypeAndLeave(14, typed);
        EXPECT_EQ(Text(14), u"50") << "typed " << std::u16string(typed).size() << " units";
        ASSERT_NE(Entry(kDashSettingKey), nullptr);
        EXPECT_EQ(*Entry(kDashSettingKey), stored);
        EXPECT_TRUE(Enabled(16));
    }
    // Text after a leading number is dropped, so "12abc" gives 12.
    TypeAndLeave(14, u"12abc");
    EXPECT_EQ(Text(14), u"12") << "the number the text starts with, as before";
    TypeAndLeave(14, u"");
    EXPECT_FALSE(Dict().Has(kDashSettingKey));
    EXPECT_EQ(Text(14), u"");
    // Without a dash, a text with no number leaves the edit empty and writes nothing.
    TypeAndLeave(14, u"abc");
    EXPECT_EQ(Text(14), u"") << "no dash: the edit stays empty";
    EXPECT_FALSE(Dict().Has(kDashSettingKey));
}

TEST_F(PanelDialogTest, TheDashSizeStaysWithinAThirdAndThreeLineIntervals) {
    TypeAndLeave(14, u"50");
    struct Case {
        std::u16string typed;
        std::u16string shown;
        float stored;
    };
    // The size is bounded to between a third of an interval and three intervals: 5 becomes 3 ×
    // 0.3528 = 1.058, shown "1.06", and 0.1 becomes 0.3528 × 0.333333 ≈ 0.1176, shown "0.12";
    // every rejected text shows the stored 0.50 again.
    const Case cases[] = {
        {u"5", u"1.06", static_cast<float>(0.35277777778 * 3.0)},
        {u"0.1", u"0.12", static_cast<float>(0.35277777778 * 0.333333)},
        {u"0.5", u"0.50", 0.5f},
        {u"0", u"0.50", 0.5f},    // zero is not a size: shown again, nothing written
        {u"", u"0.50", 0.5f},     // nor is an empty text
        {u"nan", u"0.50", 0.5f},  // nor what is not a number
        {u"1e300", u"0.50", 0.5f},
    };
    for (const Case& c : cases) {
        TypeAndLeave(16, c.typed);
        EXPECT_EQ(Text(16), c.shown) << "typed " << std::string(c.typed.begin(), c.typed.end());
        // Each case keeps the level of 50 in the packed entry, so only the size changes.
        EXPECT_EQ(*Entry(kDashSettingKey), Packed(int32_t{50}, c.stored));
    }
}

TEST_F(PanelDialogTest, AnAmplitudeStartsTheWaveAtTheLineInterval) {
    ASSERT_FALSE(Enabled(20));
    // Edit 22 holds the amplitude and edit 20 the wave length; the first amplitude also creates
    // the wave, with its length set to one line interval.
    TypeAndLeave(22, u"0.2");
    ASSERT_NE(Entry(kVibrationKey), nullptr);
    EXPECT_EQ(*Entry(kVibrationKey), Packed(kOnePointMm, 0.2f));
    EXPECT_EQ(Text(22), u"0.20");
    EXPECT_EQ(Text(20), u"0.35");
    EXPECT_TRUE(Enabled(20));

    // The amplitude is bounded by one line interval, so 5 becomes 0.35.
    TypeAndLeave(22, u"5");
    EXPECT_EQ(Text(22), u"0.35") << "at most one line interval";
    EXPECT_EQ(*Entry(kVibrationKey), Packed(kOnePointMm, kOnePointMm));
    // Both 9 and "nan" leave the entry as it was and show the amplitude the layer already holds.
    for (const char16_t* typed : {u"9", u"nan"}) {
        TypeAndLeave(22, typed);
        EXPECT_EQ(Text(22), u"0.35") << "the amplitude the layer holds";
        EXPECT_EQ(*Entry(kVibrationKey), Packed(kOnePointMm, kOnePointMm));
    }

    // A negative amplitude removes the wave, empties both edits and disables the length edit.
    TypeAndLeave(22, u"-1");
    EXPECT_FALSE(Dict().Has(kVibrationKey));
    EXPECT_EQ(Text(22), u"");
    EXPECT_EQ(Text(20), u"");
    EXPECT_FALSE(Enabled(20));
}

TEST_F(PanelDialogTest, AShortWaveLengthIsStoredAsATenthOfTheIntervalWhileTheTextStays) {
    TypeAndLeave(22, u"0.2");
    // 0.01 is below a tenth of the interval, 0.3528 × 0.1 ≈ 0.0353, so that tenth is stored while
    // the edit keeps the typed 0.01.
    TypeAndLeave(20, u"0.01");
    EXPECT_EQ(Text(20), u"0.01");
    EXPECT_EQ(*Entry(kVibrationKey), Packed(static_cast<float>(0.35277777778 * 0.1), 0.2f));
    TypeAndLeave(20, u"2");
    EXPECT_EQ(*Entry(kVibrationKey), Packed(2.0f, 0.2f));
    // "inf" is not taken, and the edit shows the stored 2 in the two-decimal form "2.00".
    TypeAndLeave(20, u"inf");
    EXPECT_EQ(Text(20), u"2.00") << "not a length: the stored one is shown";
    EXPECT_EQ(*Entry(kVibrationKey), Packed(2.0f, 0.2f));
}

TEST_F(PanelDialogTest, ADividerNameKeepsItsFirstSixteenCharacters) {
    // Edit 24 holds the divider name, and 20 characters are cut to 16.
    TypeAndLeave(24, u"abcdefghijklmnopqrst");
    EXPECT_EQ(Text(24), u"abcdefghijklmnop");
    EXPECT_EQ(*Dict().Get<std::string>(kDividerNameKey), "abcdefghijklmnop");
    EXPECT_STREQ(object->panelSettings.dividerName, "abcdefghijklmnop");

    // Sixteen characters of three bytes each do not fit the stored 31 bytes.
    TypeAndLeave(24, u"分隔分隔分隔分隔分隔分隔分隔分隔");
    // Each character takes three bytes, so ten fit in 30 of the 31 stored bytes, and an eleventh
    // would need 33.
    EXPECT_EQ(*Dict().Get<std::string>(kDividerNameKey), "分隔分隔分隔分隔分隔");
    EXPECT_EQ(Text(24), u"分隔分隔分隔分隔分隔");

    // An empty name removes the key from the layer.
    TypeAndLeave(24, u"");
    EXPECT_FALSE(Dict().Has(kDividerNameKey));
}

TEST_F(PanelDialogTest, CapLengthsAreBoundedAndTheArrowsStepWithinTen) {
    // Edit 8 is bounded to 32, and its value goes in the second field of the packed stroke shape;
    // Enter moves the focus on to edit 9.
    TypeAndLeave(8, u"40");
    EXPECT_EQ(Text(8), u"32");
    EXPECT_EQ(*Dict().Get<int32_t>(kStrokeShapeKey), static_cast<int32_t>(PackStrokeShape(0, 32, 0, 0)));
    EXPECT_EQ(GetFocus(), Control(9)) << "Enter goes on to the other cap length";

    ASSERT_TRUE(standin::TypeText(Control(9), u"10"));
    // The arrows stay within ten: Up from 10 does nothing, and three Downs give 7, which is stored
    // only once Return is pressed.
    ASSERT_TRUE(standin::PressKey(Control(9), VK_UP));
    EXPECT_EQ(Text(9), u"10");
    ASSERT_TRUE(standin::PressKey(Control(9), VK_DOWN, 3));
    EXPECT_EQ(Text(9), u"7");
    ASSERT_TRUE(standin::PressKey(Control(9), VK_RETURN));
    EXPECT_EQ(*Dict().Get<int32_t>(kStrokeShapeKey), static_cast<int32_t>(PackStrokeShape(0, 32, 0, 7)));

    // A negative length becomes 0.
    TypeAndLeave(8, u"-5");
    EXPECT_EQ(Text(8), u"0");
    EXPECT_EQ(*Dict().Get<int32_t>(kStrokeShapeKey), static_cast<int32_t>(PackStrokeShape(0, 0, 0, 7)));

    TypeAndLeave(9, u"ab");
    EXPECT_EQ(Text(9), u"7") << "no number: the length stays";
    EXPECT_EQ(*Dict().Get<int32_t>(kStrokeShapeKey), static_cast<int32_t>(PackStrokeShape(0, 0, 0, 7)));
}

TEST_F(PanelDialogTest, CombosAndTheCheckBoxWriteTheirSettings) {
    // Combo 6 holds the drawing modes, and combos 7 and 10 the two cap shapes.
    EXPECT_EQ(standin::ComboEntries(Control(6)), (std::vector<std::u16string>{u"Normal", u"Cover", u"Covered", u"Substract"}));
    EXPECT_EQ(standin::ComboEntries(Control(7)), (std::vector<std::u16string>{u"◖", u"◄"}));
    EXPECT_EQ(standin::ComboEntries(Control(10)), (std::vector<std::u16string>{u"◗", u"►"}));

    // Index 2 of the drawing modes is Covered; picking index 1 in both cap combos sets the first
    // and third fields of the packed shape.
    Pick(6, 2);
    EXPECT_EQ(*Dict().Get<int32_t>(kDrawingModeKey), kDrawCovered);
    Pick(7, 1);
    Pick(10, 1);
    EXPECT_EQ(*Dict().Get<int32_t>(kStrokeShapeKey), static_cast<int32_t>(PackStrokeShape(1, 0, 1, 0)));

    // Checking box 23 stores true, and unchecking removes the key rather than storing false.
    ASSERT_TRUE(standin::Click(Control(23)));
    EXPECT_EQ(*Dict().Get<bool>(kFuseBlackWhiteKey), true);
    ASSERT_TRUE(standin::Click(Control(23)));
    EXPECT_FALSE(Dict().Has(kFuseBlackWhiteKey));
    EXPECT_TRUE(Dict(1).Empty()) << "only the current layer is written";
}

TEST_F(PanelDialogTest, ChangesRunInsideTheApplicationContextAndGoToTheCurrentLayer) {
    // Layer 1 is made current and the panel refreshed, so the next edit goes to that layer.
    MakeCurrent(1);
    RefreshEngravePanel(object.get());
    const int entries = Host().contextEntries;
    TypeAndLeave(14, u"20");
    // The change enters the application context at least once and leaves it, so the depth returns
    // to 0.
    EXPECT_GT(Host().contextEntries, entries);
    EXPECT_EQ(Host().contextDepth, 0);
    EXPECT_TRUE(Dict(1).Has(kDashSettingKey));
    EXPECT_FALSE(Dict(0).Has(kDashSettingKey));
}

TEST_F(PanelDialogTest, AnIntervalOfTwoPointsDoublesTheStartingSizes) {
    // With a two-point interval the starting size is 2 × 0.3528 = 0.7056, which is shown as
    // "0.71".
    SetInterval(2.0);
    TypeAndLeave(14, u"10");
    EXPECT_EQ(*Entry(kDashSettingKey), Packed(int32_t{10}, static_cast<float>(2.0 * 0.35277777778)));
    EXPECT_EQ(Text(16), u"0.71");
}

}  // namespace
