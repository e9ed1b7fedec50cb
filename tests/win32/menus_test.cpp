// Menus loaded from menu resources, read as lists of texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "win32/dialog_writer.h"
#include "win32/standin_fixture.h"

namespace {

using win32_test::ByteWriter;
using win32_test::MenuWithItems;

// An extended menu: one popup with a text item, a separator and a nested popup.
std::vector<uint8_t> ExtendedMenu() {
    ByteWriter out;
    out.Word(1);  // version
    // The items start 4 bytes after this word, right after the help id below.
    out.Word(4);  // offset to the items, from after this word
    out.Dword(0);  // help id
    // Each item starts on a DWORD boundary and holds a type, a state, an id, a flags word and the
    // text. Flag 0x01 marks a popup, whose entry carries its own help id before its children. Flag
    // 0x80 marks the last item of its level.
    auto item = [&out](DWORD type, DWORD id, WORD info, const std::u16string& text) {
        out.AlignDword();
        out.Dword(type);
        out.Dword(0);
        out.Dword(id);
        out.Word(info);
        out.Text(text);
        if (info & 0x01) {
            out.AlignDword();
            out.Dword(0);  // help id
        }
    };
    // Traced: "Popup" is the only top item, and the last. Under it come "First" (id 11), a
    // separator (type 0x800) and "Nested", which is last there. "Inner" (id 12) is last and alone
    // in "Nested".
    item(0, 0, 0x01 | 0x80, u"Popup");
    item(0, 11, 0, u"First");
    item(0x800, 0, 0, u"");
    item(0, 0, 0x01 | 0x80, u"Nested");
    item(0, 12, 0x80, u"Inner");
    return out.bytes;
}

class MenusTest : public win32_test::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        win32_test::ResWriter res;
        // Menu 404 is a standard header of two zero words followed by one item whose flags word is
        // 0x10, a popup, with no text or children after it.
        res.Opening()
            .Record(win32_test::Ordinal(4), win32_test::Ordinal(402), 0, MenuWithItems({u"◗", u"►"}))
            .Record(win32_test::Ordinal(4), win32_test::Ordinal(403), 0, ExtendedMenu())
            .Record(win32_test::Ordinal(4), win32_test::Ordinal(404), 0, {0, 0, 0, 0, 0x10, 0});
        path = win32_test::ModuleWithResources(res, "menus.so");
        module = std::make_unique<win32_test::ScopedModule>(path.c_str());
        ASSERT_NE(module->get(), nullptr);
    }
    std::vector<std::u16string> Texts(HMENU menu) {
        std::vector<std::u16string> texts;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char16_t text[128];
            // Each item is read by position into a 128-unit buffer.
            GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
            texts.emplace_back(text);
        }
        return texts;
    }
    std::string path;
    std::unique_ptr<win32_test::ScopedModule> module;
};

TEST_F(MenusTest, AStandardMenuReadsByPositionAndById) {
    const HMENU menu = LoadMenuW(module->get(), MAKEINTRESOURCEW(402));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 1);
    const HMENU items = GetSubMenu(menu, 0);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(Texts(items), (std::vector<std::u16string>{u"◗", u"►"}));
    EXPECT_EQ(GetMenuItemID(items, 1), 101u);
    char16_t text[8];
    // Looking up command 101 from the top menu searches inside the popup and answers the text
    // length, 1.
    EXPECT_EQ(GetMenuStringW(menu, 101, text, 8, MF_BYCOMMAND), 1) << "by command, through the submenus";
    EXPECT_EQ(GetMenuStringW(items, 1, nullptr, 0, MF_BYPOSITION), 1) << "no buffer: the length";
    EXPECT_EQ(GetSubMenu(items, 0), nullptr) << "an item with no submenu";
    EXPECT_EQ(GetSubMenu(menu, 5), nullptr);
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_EQ(StandInMenuCount(), 0u) << "the submenu goes with it";
    // The submenu handle went with its parent, so its item count reads -1.
    EXPECT_EQ(GetMenuItemCount(items), -1);
}

TEST_F(MenusTest, AnExtendedMenuReadsAlike) {
    const HMENU menu = LoadMenuW(module->get(), MAKEINTRESOURCEW(403));
    ASSERT_NE(menu, nullptr);
    const HMENU items = GetSubMenu(menu, 0);
    EXPECT_EQ(Texts(items), (std::vector<std::u16string>{u"First", u"", u"Nested"}));
    EXPECT_EQ(Texts(GetSubMenu(items, 2)), (std::vector<std::u16string>{u"Inner"}));
    DestroyMenu(menu);
}

TEST_F(MenusTest, DamagedOrMissingMenusLoadNothing) {
    EXPECT_EQ(LoadMenuW(module->get(), MAKEINTRESOURCEW(404)), nullptr) << "a popup cut short";
    EXPECT_EQ(LoadMenuW(module->get(), MAKEINTRESOURCEW(405)), nullptr);
    EXPECT_EQ(LoadMenuW(nullptr, MAKEINTRESOURCEW(402)), nullptr);
    // None of the failed loads leaves a menu behind, including the one cut short partway.
    EXPECT_EQ(StandInMenuCount(), 0u) << "nothing half made is left";
    // DestroyMenu refuses a null handle.
    EXPECT_FALSE(DestroyMenu(nullptr));
}

}  // namespace
