// "Set Lines Cap Shape" and "Deset Lines Cap Shape": the cap token in the names
// of the selected lines, at the ends the user chose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flyout_commands_fixture.h"
#include "host/suites/anchor_selection.h"

namespace flyout_test {
namespace {

// Control ids inside the cap dialog.
constexpr int kLengthEdit = 5;
constexpr int kShapeCombo = 6;
// Combo index of the second entry, "►"; index 0 is the round cap "◗".
constexpr int kSharp = 1;

// Which part of the line is selected: the whole path, or only the first, last or inner anchor.
enum class Chosen { kWhole, kHead, kTail, kMiddle };

// One row of the table below: the command, the name the line starts with, the selection, whether
// the path is closed, and the name the line must end with.
struct CapCase {
    const char* label;
    int32_t command;          // 145 set (sharp, length 4), 146 clear
    const char16_t* name;     // null: the default name
    Chosen chosen;
    bool closed;
    const char16_t* expected;  // null: the default name
};

class CapShape : public FlyoutCommandTest, public testing::WithParamInterface<CapCase> {};

TEST_P(CapShape, WritesTheChosenEndsOnly) {
    const CapCase& c = GetParam();
    // Three anchors, so indices 0, 1 and 2 are the head, an inner anchor and the tail.
    Art& line = AddLine({{0, 0}, {10, 0}, {20, 0}});
    line.Path()->closed = c.closed;
    if (c.name) doc->Rename(line, c.name);
    switch (c.chosen) {
        case Chosen::kWhole: Select(line); break;
        case Chosen::kHead: host::SelectAnchor(*doc, line, 0); break;
        case Chosen::kTail: host::SelectAnchor(*doc, line, 2); break;
        case Chosen::kMiddle: host::SelectAnchor(*doc, line, 1); break;
    }
    // Without an end to cap (a closed path, an inner anchor) the commands ask
    // nothing and say why.
    const bool hasEnd = !c.closed && c.chosen != Chosen::kMiddle;
    // Only the set command with an end opens the dialog; a dialog queued otherwise would still be
    // queued at TearDown and fail the fixture's check.
    if (c.command == 145 && hasEnd)
        standin::QueueDialogActions({UserAction::Type(kLengthEdit, u"4"), UserAction::Pick(kShapeCombo, kSharp),
                                     UserAction::Click(1)});
    ASSERT_TRUE(Choose(c.command));
    // Case "SetNothingOnAClosedPath": closed is true, so hasEnd is false, no dialog runs, one
    // alert is expected and the name stays the default.
    EXPECT_EQ(Host().alerts.size(), hasEnd ? 0u : 1u);
    if (c.expected) {
        EXPECT_EQ(line.Name(), c.expected);
    } else {
        // The name is put into the failure message, so an unexpected name can be read.
        EXPECT_FALSE(line.HasCustomName()) << std::string(line.Name().begin(), line.Name().end());
    }
}

// Case "SetHeadKeepsTheTailCap": "rail(2,3)" with the head chosen becomes "rail<4,3)": the head's
// 2 turns into 4 with the sharp bracket "<", and the tail's "3)" is kept; clearing both ends of
// "<2,3)" leaves no name, so the default name returns.
INSTANTIATE_TEST_SUITE_P(
    Cases, CapShape,
    testing::Values(
        CapCase{"SetHeadOnly", 145, nullptr, Chosen::kHead, false, u"<4,)"},
        CapCase{"SetTailOnly", 145, nullptr, Chosen::kTail, false, u"(,4>"},
        CapCase{"SetBothOfAWholePath", 145, nullptr, Chosen::kWhole, false, u"<4,4>"},
        CapCase{"SetNothingAtAMiddleAnchor", 145, nullptr, Chosen::kMiddle, false, nullptr},
        CapCase{"SetNothingOnAClosedPath", 145, nullptr, Chosen::kWhole, true, nullptr},
        CapCase{"SetHeadKeepsTheTailCap", 145, u"rail(2,3)", Chosen::kHead, false, u"rail<4,3)"},
        CapCase{"SetTailKeepsTheHeadCap", 145, u"rail(2,3)", Chosen::kTail, false, u"rail(2,4>"},
        CapCase{"SetAppendsToACustomName", 145, u"rail[^]", Chosen::kWhole, false, u"rail[^]<4,4>"},
        CapCase{"ClearHeadKeepsTheTailCap", 146, u"rail(2,3)", Chosen::kHead, false, u"rail(,3)"},
        CapCase{"ClearWholeKeepsNameAndTags", 146, u"rail(2,3)[^]", Chosen::kWhole, false, u"rail[^]"},
        CapCase{"ClearWholeOfATokenNameGivesTheDefaultName", 146, u"<2,3)", Chosen::kWhole, false, nullptr},
        CapCase{"ClearLeavesANameWithoutToken", 146, u"rail", Chosen::kHead, false, u"rail"},
        CapCase{"ClearLeavesAClosedPath", 146, u"ring(2,3)", Chosen::kWhole, true, u"ring(2,3)"}),
    [](const testing::TestParamInfo<CapCase>& param) { return std::string(param.param.label); });

// Cancel after picking the sharp shape: Choose still succeeds because the item ran, but the name
// is untouched.
TEST_F(FlyoutCommandTest, CancelledCapShapeChangesNothing) {
    Art& line = AddLine({{0, 0}, {20, 0}});
    Select(line);
    standin::QueueDialogActions({UserAction::Pick(kShapeCombo, kSharp), UserAction::Click(2)});
    ASSERT_TRUE(Choose(145));
    EXPECT_FALSE(line.HasCustomName());
}

TEST_F(FlyoutCommandTest, CapShapeDialogOffersARoundCapOfLengthZero) {
    Art& line = AddLine({{0, 0}, {20, 0}});
    Select(line);
    std::vector<std::u16string> entries;
    // Starts at a value the check against 0 fails on if the observer never ran.
    int selection = -2;
    std::u16string length;
    standin::QueueDialogActions({UserAction::Observe([&](HWND dialog) {
                                     entries = standin::ComboEntries(GetDlgItem(dialog, kShapeCombo));
                                     selection = standin::ComboSelection(GetDlgItem(dialog, kShapeCombo));
                                     length = standin::WindowText(GetDlgItem(dialog, kLengthEdit));
                                 }),
                                 UserAction::Click(1)});
    ASSERT_TRUE(Choose(145));
    EXPECT_EQ(entries, (std::vector<std::u16string>{u"◗", u"►"}));
    EXPECT_EQ(selection, 0);
    EXPECT_EQ(length, u"0");
    // Accepting the defaults on a whole open path writes the round cap of length 0 at both ends.
    EXPECT_EQ(line.Name(), u"(0,0)");
}

}  // namespace
}  // namespace flyout_test
