// The level-map list of the panel dialog: nodes added, edited and removed with
// the mouse, the node dialog and the Delete key, what the layer stores and what
// the cells read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/panel_dialog_fixture.h"

namespace {

using panel_test::Nodes;
using panel_test::PanelDialogTest;
using standin::UserAction;

using Rows = std::vector<std::vector<std::u16string>>;

class LevelMapListTest : public PanelDialogTest {
protected:
    // Control 4 of the panel dialog is the level-map list that every helper below works on.
    HWND List() { return Control(4); }
    // Collects each row's cell texts in order, so a whole list can be compared with one expected
    // table; an empty list gives no rows.
    Rows AllRows() {
        Rows rows;
        for (int row = 0; row < standin::ListRowCount(List()); ++row) rows.push_back(standin::ListRow(List(), row));
        return rows;
    }
    // Double-clicks the cell (a row < 0: below the rows) and answers the node
    // dialog with the actions.
    void DoubleClick(int row, std::vector<UserAction> answer) {
        // The actions are queued before the double-click so that they answer the node dialog which
        // that click opens; if no dialog opens they stay queued.
        standin::QueueDialogActions(std::move(answer));
        ASSERT_TRUE(standin::DoubleClickCell(List(), row, 0));
    }
    void AddNode(const std::u16string& input, const std::u16string& output) {
        // Control 4 of the node dialog takes the input and control 6 the output, then OK confirms;
        // row -1 aims below the rows, which asks for a new node.
        DoubleClick(-1, {UserAction::Type(4, input), UserAction::Type(6, output), UserAction::Click(IDOK)});
    }
    // Writes the nodes straight into the layer under the level-profile key, then refreshes the
    // panel so the list shows what was stored.
    void Store(std::initializer_list<LevelNode> nodes) {
        Dict().Set(kLevelProfileKey, Nodes(nodes));
        RefreshEngravePanel(object.get());
    }
    void PressDelete(int row) {
        // The row is selected first because the Delete key acts on the selection.
        ASSERT_TRUE(standin::SelectRow(List(), row));
        ASSERT_TRUE(standin::PressKey(List(), VK_DELETE));
    }
};

// One node is added and then removed again, through both the store and the list.
TEST_F(LevelMapListTest, ADoubleClickBelowTheRowsAddsANodeAndDeleteRemovesIt) {
    ASSERT_TRUE(Enabled(4));
    AddNode(u"50", u"12.5");
    ASSERT_EQ(standin::DialogRuns().size(), 1u);
    EXPECT_EQ(standin::DialogRuns()[0].caption, u"Level Map");
    EXPECT_EQ(standin::DialogRuns()[0].result, IDOK);
    ASSERT_NE(Entry(kLevelProfileKey), nullptr);
    // The typed texts 50 and 12.5 are stored as the floats 50 and 12.5, and the cells show each
    // value followed by " %".
    EXPECT_EQ(*Entry(kLevelProfileKey), Nodes({{50.0f, 12.5f}}));
    EXPECT_EQ(AllRows(), (Rows{{u"50 %", u"12.5 %"}}));
    // A depth of 0 means the application context entered for the change has been left again.
    EXPECT_EQ(Host().contextDepth, 0);

    PressDelete(0);
    // Deleting the only node drops the key from the layer instead of keeping an empty profile, and
    // the focus stays on the list.
    EXPECT_FALSE(Dict().Has(kLevelProfileKey));
    EXPECT_EQ(standin::ListRowCount(List()), 0);
    EXPECT_EQ(GetFocus(), List());
}

TEST_F(LevelMapListTest, TheNodeDialogOffersAHundredForANewNode) {
    std::u16string input, output;
    // The dialog's fields are read before OK, so this shows what a new node is offered without any
    // typing.
    DoubleClick(-1, {UserAction::Observe([&](HWND dialog) {
                         input = standin::WindowText(GetDlgItem(dialog, 4));
                         output = standin::WindowText(GetDlgItem(dialog, 6));
                     }),
                     UserAction::Click(IDOK)});
    // The dialog shows "100%" with no space, while the list cells show "100 %".
    EXPECT_EQ(input, u"100%");
    EXPECT_EQ(output, u"100%");
    EXPECT_EQ(AllRows(), (Rows{{u"100 %", u"100 %"}}));
}

TEST_F(LevelMapListTest, AChineseInterfaceRunsTheChineseNodeDialog) {
    // An offset of 0 selects the Chinese interface: only the dialog's caption changes, and the
    // node is stored the same way.
    gLanguageOffset = 0;
    AddNode(u"10", u"20");
    ASSERT_EQ(standin::DialogRuns().size(), 1u);
    EXPECT_EQ(standin::DialogRuns()[0].caption, u"层次映射");
    EXPECT_EQ(*Entry(kLevelProfileKey), Nodes({{10, 20}}));
}

TEST_F(LevelMapListTest, NodesStaySortedAndAnEqualInputReplaces) {
    // Worked case: 50 lands between 0 and 100; adding 50 again keeps three nodes and only replaces
    // the output 12.5 with 70.
    Store({{0, 10}, {100, 90}});
    AddNode(u"50", u"12.5");
    EXPECT_EQ(*Entry(kLevelProfileKey), Nodes({{0, 10}, {50, 12.5f}, {100, 90}}));
    AddNode(u"50", u"70");
    EXPECT_EQ(*Entry(kLevelProfileKey), Nodes({{0, 10}, {50, 70}, {100, 90}}));
    EXPECT_EQ(AllRows(), (Rows{{u"0 %", u"10 %"}, {u"50 %", u"70 %"}, {u"100 %", u"90 %"}}));
}

TEST_F(LevelMapListTest, ASeventhNodeIsRefused) {
    // Six nodes fill the map, so adding a seventh is refused before any dialog opens.
    Store({{0, 0}, {10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}});
    DoubleClick(-1, {UserAction::Type(4, u"60"), UserAction::Click(IDOK)});
    EXPECT_TRUE(standin::DialogRuns().empty()) << "no dialog opens";
    // The unused queued actions are cleared so that they cannot answer a dialog opened later.
    standin::ClearDialogActions();
    // The stored entry keeps its 48 bytes, the same six nodes as before.
    EXPECT_EQ(Entry(kLevelProfileKey)->size(), 48u);
    EXPECT_EQ(standin::ListRowCount(List()), 6);
}

TEST_F(LevelMapListTest, EditingARowChangesItsNodeOrMovesIt) {
    Store({{0, 10}, {50, 20}, {100, 90}});
    // Row 1 is the node {50, 20}, and typing only into the output field changes just its output.
    DoubleClick(1, {UserAction::Type(6, u"33"), UserAction::Click(IDOK)});
    EXPECT_EQ(*Entry(kLevelProfileKey), Nodes({{0, 10}, {50, 33}, {100, 90}}));

    // Moving the input onto 100, which another node already has, replaces that node, so the map
    // shrinks from three nodes to two.
    DoubleClick(1, {UserAction::Type(4, u"100"), UserAction::Click(IDOK)});
    EXPECT_EQ(*Entry(kLevelProfileKey), Nodes({{0, 10}, {100, 33}})) << "the input of another node: one node fewer";
    EXPECT_EQ(AllRows(), (Rows{{u"0 %", u"10 %"}, {u"100 %", u"33 %"}}));

    // Cancel leaves the stored profile as it was, even though 70 was typed.
    DoubleClick(0, {UserAction::Type(4, u"70"), UserAction::Click(IDCANCEL)});
    EXPECT_EQ(*Entry(kLevelProfileKey), Nodes({{0, 10}, {100, 33}})) << "cancelled: nothing changes";
}

TEST_F(LevelMapListTest, AStoredProfileOfMoreThanSixNodesShowsSix) {
    // Nine nodes are stored, but the panel takes only the first six: the count becomes 6 and the
    // last row is the sixth node {50, 5}.
    Store({{0, 0}, {10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}, {60, 6}, {70, 7}, {80, 8}});
    EXPECT_EQ(standin::ListRowCount(List()), 6);
    EXPECT_EQ(object->panelSettings.levelNodeCount, 6);
    EXPECT_EQ(standin::ListRow(List(), 5), (std::vector<std::u16string>{u"50 %", u"5 %"}));
}

TEST_F(LevelMapListTest, TheListIsDisabledWithoutALayer) {
    // A fresh, empty document replaces the fixture's document before the panel is refreshed.
    auto document = std::make_unique<host::Document>();
    Host().SetDocument(std::move(document));
    RefreshEngravePanel(object.get());
    EXPECT_TRUE(IsWindowEnabled(object->panelDialog));
    // The dialog itself stays enabled, but the level-map list, the node fields and the cap
    // controls are disabled, while the dash-level edit 14 stays enabled.
    for (const int id : {4, 6, 7, 10, 8, 9}) EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(14));
}

}  // namespace
