// Building the flyout menu: its items, texts and submenus in order, every
// command disabled until the first opening, and the first host failure ending
// the building.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/flyout_menus.h"
#include "ui/panel_fixture.h"
#include "ui/panel_flyout.h"

namespace {

using panel_test::kInjected;
using panel_test::PanelTest;
using panel_test::SuiteOverride;

// An entry as the host keeps it: its id, its text ("-" for a separator) and
// the texts of the submenu hung on it.
struct Entry {
    int32_t id;
    std::u16string text;
    std::vector<std::u16string> submenu;
    // The defaulted comparison compares id, text and submenu texts, so a mismatch in order or in
    // any submenu text fails the test.
    bool operator==(const Entry&) const = default;
};

// Walks the host's record of a menu recursively; a null or unknown menu yields an empty list,
// which gives items without a submenu an empty submenu list.
std::vector<Entry> Entries(host::Host& h, HostFlyoutMenu menu) {
    std::vector<Entry> entries;
    const host::FlyoutMenuRecord* record = h.flyoutMenus.Find(menu);
    if (!record) return entries;
    for (const host::FlyoutItem& item : record->items) {
        Entry entry{item.id, item.separator ? u"-" : item.text, {}};
        // Only the texts of the submenu's entries are kept, one level deep.
        for (const Entry& sub : Entries(h, item.submenu)) entry.submenu.push_back(sub.text);
        entries.push_back(entry);
    }
    return entries;
}

class PanelFlyoutTest : public PanelTest {
protected:
    // The handle kept for a submenu slot, null for a slot the building did not fill.
    HostFlyoutMenu Submenu(FlyoutSubmenu slot) { return object->flyoutSubmenus[slot]; }
};

TEST_F(PanelFlyoutTest, BuildsTheMenuInOrder) {
    ASSERT_EQ(BuildPanelFlyout(object.get()), 0);
    // Separators appear as "-" with their own ids; id 205 is used for both of the later
    // separators.
    const std::vector<Entry> expected = {
        {101, u"Assign as Original", {}},
        {102, u"Set Line Interval", {}},
        {138, u"Show Engrave", {}},
        {103, u"Export Tiff Image", {}},
        {105, u"Vectorize", {}},
        {201, u"-", {}},
        {116, u"Crop With Image", {u"New", u"Parameters", u"Release", u"Expand"}},
        {121, u"Dash", {u"Refresh", u"Expand", u"Ungroup"}},
        {112, u"Crop", {u"New", u"Release", u"Expand"}},
        {125,
         u"Streamline",
         {u"New", u"Parameters", u"Release", u"Expand", u"Scale", u"Set Path Fixed", u"Unset Path Fixed"}},
        {205, u"-", {}},
        {140, u"Refresh All Lines", {}},
        {141, u"Distribute Lines Evenly", {}},
        {142, u"Extend or Shorten Lines", {}},
        {143, u"10 Times Thicker", {}},
        {144, u"10 Times Thinner", {}},
        {145, u"Set Lines Cap Shape", {}},
        {146, u"Deset Lines Cap Shape", {}},
        {147, u"Reverse Line", {}},
        {205, u"-", {}},
    };
    EXPECT_EQ(Entries(Host(), object->flyoutRoot), expected);
}

// The host holds five menus in all: the root plus the four submenus, with slots 4 and 5 left
// empty.
TEST_F(PanelFlyoutTest, KeepsTheFourSubmenusWithTheirItemIds) {
    ASSERT_EQ(BuildPanelFlyout(object.get()), 0);
    const std::vector<std::pair<FlyoutSubmenu, std::vector<int32_t>>> submenus = {
        {kFlyoutSubmenuCropWithImage, {117, 118, 119, 120}},
        {kFlyoutSubmenuDash, {122, 123, 124}},
        {kFlyoutSubmenuCrop, {113, 114, 115}},
        {kFlyoutSubmenuStreamline, {126, 127, 128, 129, 130, 131, 132}},
    };
    for (const auto& [slot, ids] : submenus) {
        std::vector<int32_t> found;
        for (const Entry& entry : Entries(Host(), Submenu(slot))) found.push_back(entry.id);
        EXPECT_EQ(found, ids) << "submenu " << slot;
    }
    EXPECT_EQ(object->flyoutSubmenus[4], nullptr);
    EXPECT_EQ(object->flyoutSubmenus[5], nullptr);
    EXPECT_EQ(Host().flyoutMenus.Count(), 5u);
}

TEST_F(PanelFlyoutTest, EveryCommandIsDisabledUntilTheMenuFirstOpens) {
    ASSERT_EQ(BuildPanelFlyout(object.get()), 0);
    int items = 0;
    // FindFlyoutItem also searches the submenus, and ids with no item are skipped: 17 root entries
    // plus 4 + 3 + 3 + 7 submenu items give the 34 counted.
    for (int32_t id = kFirstFlyoutItem; id <= kLastFlyoutItem; ++id) {
        const host::FlyoutItem* item = host::FindFlyoutItem(object->flyoutRoot, id);
        if (!item) continue;
        ++items;
        EXPECT_FALSE(item->enabled) << id;
        EXPECT_FALSE(item->checked) << id;
    }
    EXPECT_EQ(items, 34) << "every item and submenu parent from 101 to 147";
}

TEST_F(PanelFlyoutTest, AChineseInterfaceReadsTheChineseTexts) {
    // The fixture selects English with kEnglishLanguageOffset; an offset of 0 makes the building
    // read the Chinese texts from the module's resources instead.
    gLanguageOffset = 0;
    ASSERT_EQ(BuildPanelFlyout(object.get()), 0);
    EXPECT_EQ(host::FindFlyoutItem(object->flyoutRoot, 101)->text, u"指定为原图");
    EXPECT_EQ(host::FindFlyoutItem(object->flyoutRoot, 146)->text, u"应用图层风格");
    EXPECT_EQ(host::FindFlyoutItem(object->flyoutRoot, 130)->text, u"比例放缩");
}

// --- The first failure ends the building with its code ----------------------

// Counts calls to a slot and fails the n-th (from 1).
int gCalls = 0;
int gFailAt = 0;
// The real table, saved before the override, so that the counted slots can forward to it.
const HostPanelFlyoutMenuSuite* gFlyout = nullptr;
// Counts start at 1, so a gFailAt of 0 never fails.
bool FailNow() { return ++gCalls == gFailAt; }

// Each counted slot either fails with kInjected or forwards the call to the saved table unchanged.
HostErr CountedNewMenu(HostFlyoutMenu* menu) { return FailNow() ? kInjected : gFlyout->NewMenu(menu); }
HostErr CountedAppendItem(HostFlyoutMenu menu, int32_t id, HostUString text) {
    return FailNow() ? kInjected : gFlyout->AppendItem(menu, id, text);
}
HostErr CountedSeparator(HostFlyoutMenu menu, int32_t id) {
    return FailNow() ? kInjected : gFlyout->AppendSeparator(menu, id);
}
HostErr CountedSubmenu(HostFlyoutMenu root, int32_t id, HostFlyoutMenu submenu) {
    return FailNow() ? kInjected : gFlyout->SetSubmenu(root, id, submenu);
}
HostErr CountedEnable(HostFlyoutMenu menu, int32_t id, int32_t enabled) {
    return FailNow() ? kInjected : gFlyout->SetItemEnabled(menu, id, enabled);
}

// One case: the slot to replace, the call of it that fails, and the menus the host should hold
// when the building stops.
struct FailingCall {
    const char* name;
    void (*apply)(HostPanelFlyoutMenuSuite& table);
    int failAt;          // which call of the slot fails
    int menusMade;       // menus made before the building stopped
};

class FlyoutBuildFailure : public PanelFlyoutTest, public testing::WithParamInterface<FailingCall> {
protected:
    void TearDown() override {
        // The object's handles are nulled together with the host's menus, so none of them names a
        // menu that is already gone.
        Host().flyoutMenus.Clear();  // the menus made before the failure stay with the host
        object->flyoutRoot = nullptr;
        for (HostFlyoutMenu& submenu : object->flyoutSubmenus) submenu = nullptr;
        PanelFlyoutTest::TearDown();
    }
};

TEST_P(FlyoutBuildFailure, AnswersTheHostsCode) {
    gCalls = 0;
    gFailAt = GetParam().failAt;
    // Must be read before the override repoints suites::PanelFlyoutMenu at the copy; read
    // afterwards, it would name the copy's counted slot and forward each call back into itself.
    gFlyout = suites::PanelFlyoutMenu;
    SuiteOverride<HostPanelFlyoutMenuSuite> flyout(suites::PanelFlyoutMenu);
    GetParam().apply(flyout.Slots());
    EXPECT_EQ(BuildPanelFlyout(object.get()), kInjected);
    // Equal counts mean the building stopped at the failing call and called the slot no more.
    EXPECT_EQ(gCalls, gFailAt) << "no call of the slot after the failure";
    EXPECT_EQ(static_cast<int>(Host().flyoutMenus.Count()), GetParam().menusMade);
}

void NewMenuFails(HostPanelFlyoutMenuSuite& s) { s.NewMenu = &CountedNewMenu; }
void AppendItemFails(HostPanelFlyoutMenuSuite& s) { s.AppendItem = &CountedAppendItem; }
void SeparatorFails(HostPanelFlyoutMenuSuite& s) { s.AppendSeparator = &CountedSeparator; }
void SubmenuFails(HostPanelFlyoutMenuSuite& s) { s.SetSubmenu = &CountedSubmenu; }
void EnableFails(HostPanelFlyoutMenuSuite& s) { s.SetItemEnabled = &CountedEnable; }

// The cases show the building order: the root comes before its first item, the second submenu is
// made by the third NewMenu (two menus exist by then), and all five menus exist before the
// separators, the hanging and the disabling; the 47th SetItemEnabled call is item 147, one call
// per id from 101.
INSTANTIATE_TEST_SUITE_P(Calls, FlyoutBuildFailure,
                         testing::Values(FailingCall{"Root", &NewMenuFails, 1, 0},
                                         FailingCall{"DashSubmenu", &NewMenuFails, 3, 2},
                                         FailingCall{"FirstItem", &AppendItemFails, 1, 1},
                                         FailingCall{"LastSeparator", &SeparatorFails, 3, 5},
                                         FailingCall{"HangingStreamline", &SubmenuFails, 4, 5},
                                         FailingCall{"DisablingItem147", &EnableFails, 47, 5}),
                         [](const testing::TestParamInfo<FailingCall>& param) {
                             // Each case is named by its name field, e.g.
                             // "Calls/FlyoutBuildFailure.AnswersTheHostsCode/Root".
                             return std::string(param.param.name);
                         });

}  // namespace
