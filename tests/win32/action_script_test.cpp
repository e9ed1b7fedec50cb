// The script form of user actions: what each form means, that writing an
// action and reading it back gives the same action, and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/user_actions.h"

namespace {

using standin::ActionKind;
using standin::UserAction;

// Parsing must succeed here; on failure the message shows the text and the parser's reason.
std::vector<UserAction> Parse(const std::string& text) {
    std::vector<UserAction> actions;
    std::string error;
    EXPECT_TRUE(standin::ParseUserActions(text, &actions, &error)) << text << ": " << error;
    return actions;
}

TEST(ActionScript, EachFormMeansItsAction) {
    struct Case {
        const char* text;
        ActionKind kind;
        int control, index, column, key, count, value;
        std::u16string text16;
    };
    // Defaults are index -1, column 0 and count 1. Quotes allow spaces, backslash escapes a quote,
    // "" gives empty text, and UTF-8 becomes UTF-16. ok and cancel are clicks on 1 and 2, and
    // keywords ignore case. Key names map to virtual keys, a number is taken as the key code, and
    // "x3" sets the count. pick takes an index or quoted item text, dblclick takes a row and
    // column or "below", and "capslock on" stores 1 as the value.
    const Case cases[] = {
        {"type 4 3", ActionKind::kType, 4, -1, 0, 0, 1, 0, u"3"},
        {"type 4 \"3.5 mm\"", ActionKind::kType, 4, -1, 0, 0, 1, 0, u"3.5 mm"},
        {"type 24 \"say \\\"hi\\\"\"", ActionKind::kType, 24, -1, 0, 0, 1, 0, u"say \"hi\""},
        {"type 4 \"\"", ActionKind::kType, 4, -1, 0, 0, 1, 0, u""},
        {"type 4 雕刻", ActionKind::kType, 4, -1, 0, 0, 1, 0, u"雕刻"},
        {"focus 5", ActionKind::kFocus, 5, -1, 0, 0, 1, 0, u""},
        {"click 1001", ActionKind::kClick, 1001, -1, 0, 0, 1, 0, u""},
        {"ok", ActionKind::kClick, 1, -1, 0, 0, 1, 0, u""},
        {"cancel", ActionKind::kClick, 2, -1, 0, 0, 1, 0, u""},
        {"ENTER", ActionKind::kEnter, 0, -1, 0, 0, 1, 0, u""},
        {"escape", ActionKind::kEscape, 0, -1, 0, 0, 1, 0, u""},
        {"key up", ActionKind::kKey, 0, -1, 0, VK_UP, 1, 0, u""},
        {"key 8 down x3", ActionKind::kKey, 8, -1, 0, VK_DOWN, 3, 0, u""},
        {"key 4 delete", ActionKind::kKey, 4, -1, 0, VK_DELETE, 1, 0, u""},
        {"key 65", ActionKind::kKey, 0, -1, 0, 65, 1, 0, u""},
        {"wheel -120", ActionKind::kWheel, 0, -1, 0, 0, 1, -120, u""},
        {"wheel 4 240 shift", ActionKind::kWheel, 4, -1, 0, 0, 1, 240, u""},
        {"pick 6 1", ActionKind::kPick, 6, 1, 0, 0, 1, 0, u""},
        {"pick 6 \"►\"", ActionKind::kPick, 6, -1, 0, 0, 1, 0, u"►"},
        {"dblclick 4 2 1", ActionKind::kDoubleClick, 4, 2, 1, 0, 1, 0, u""},
        {"dblclick 4 below", ActionKind::kDoubleClick, 4, -1, 0, 0, 1, 0, u""},
        {"select 4 0", ActionKind::kSelectRow, 4, 0, 0, 0, 1, 0, u""},
        {"hover", ActionKind::kHover, 0, -1, 0, 0, 1, 0, u""},
        {"hover 7", ActionKind::kHover, 7, -1, 0, 0, 1, 0, u""},
        {"capslock on", ActionKind::kCapsLock, 0, -1, 0, 0, 1, 1, u""},
        {"scale 150", ActionKind::kScale, 0, -1, 0, 0, 1, 150, u""},
        {"metric cxsize 30", ActionKind::kMetric, 0, -1, 0, 0, 1, 30, u""},
        {"read 12", ActionKind::kRead, 12, -1, 0, 0, 1, 0, u""},
    };
    for (const Case& c : cases) {
        const std::vector<UserAction> actions = Parse(c.text);
        ASSERT_EQ(actions.size(), 1u) << c.text;
        const UserAction& a = actions[0];
        EXPECT_EQ(a.kind, c.kind) << c.text;
        EXPECT_EQ(a.control, c.control) << c.text;
        EXPECT_EQ(a.index, c.index) << c.text;
        EXPECT_EQ(a.column, c.column) << c.text;
        EXPECT_EQ(a.key, c.key) << c.text;
        EXPECT_EQ(a.count, c.count) << c.text;
        EXPECT_EQ(a.value, c.value) << c.text;
        EXPECT_EQ(a.text, c.text16) << c.text;

        // Written back and read again, the action is the same.
        const std::string written = standin::FormatUserAction(a);
        const std::vector<UserAction> again = Parse(written);
        ASSERT_EQ(again.size(), 1u) << written;
        EXPECT_EQ(standin::FormatUserAction(again[0]), written);
        EXPECT_EQ(again[0].text, a.text) << written;
    }
}

TEST(ActionScript, ItemsSplitAtCommasAndLineBreaksOutsideQuotes) {
    // The comma inside quotes stays in the text, while empty items from ",," and the trailing
    // space are skipped, leaving three actions.
    const std::vector<UserAction> actions = Parse("type 4 \"a, b\", tab\nok,, ");
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].text, u"a, b");
    EXPECT_EQ(actions[1].kind, ActionKind::kTab);
    EXPECT_EQ(actions[2].control, IDOK);
    // Empty text is accepted and gives no actions.
    EXPECT_TRUE(Parse("").empty());
    // clock fills the time field rather than value.
    const std::vector<UserAction> clock = Parse("clock 10000300");
    EXPECT_EQ(clock[0].time, 10000300u);
}

TEST(ActionScript, BadTextIsRefusedWithItsReason) {
    // Each is refused: an unknown verb, missing or extra arguments, a non-numeric, zero or
    // oversized control, an unknown key name, a negative clock, an unclosed quote, a count of x0,
    // and a bad row.
    const char* bad[] = {
        "jump 4",           "type 4",         "type x 3",     "type 0 3",        "click",
        "ok 1",             "key",            "key 4 5 6",    "key nokey",       "wheel",
        "pick 6",           "dblclick 4",     "dblclick 4 -2", "select 4 first", "capslock maybe",
        "metric nosuch 3",  "clock -5",       "type 4 \"open", "tab forward",    "key 8 up x0",
        "hover 1 2",        "type 99999999 3", "read",         "read 4 5",
    };
    for (const char* text : bad) {
        // The vector starts with one action, so a failure must not append the items parsed before
        // the bad one.
        std::vector<UserAction> actions{UserAction::Enter()};
        std::string error;
        EXPECT_FALSE(standin::ParseUserActions(text, &actions, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(actions.size(), 1u) << "the actions are left alone: " << text;
    }
    std::string error;
    // A null actions pointer is allowed, and the error names the failing item by its position
    // counted from 1.
    EXPECT_FALSE(standin::ParseUserActions("ok, jump", nullptr, &error));
    EXPECT_NE(error.find("action 2"), std::string::npos) << error;
}

}  // namespace
