// LoadStringW and LoadStringA over the built module's string table.
#include <gtest/gtest.h>

#include <string>

#include "module_files.h"
#include "resources/resource_ids.h"
#include "win32/standin.h"
#include "win32/windows.h"

namespace {

using win32_test::ScopedModule;

// The buffer is prefilled with 0x7F so the check below sees whether the loader wrote a terminator
// right after the copied length; only the copied units are returned.
std::u16string LoadW(HMODULE module, UINT id, int size = 512) {
    std::u16string buffer(static_cast<size_t>(size), u'\x7F');
    const int length = LoadStringW(module, id, buffer.data(), size);
    EXPECT_EQ(buffer[static_cast<size_t>(length)], u'\0') << "string " << id << " is not terminated";
    return buffer.substr(0, static_cast<size_t>(length));
}

// Same as LoadW for the narrow form, with bytes in place of units and a 1024-byte default.
std::string LoadA(HMODULE module, UINT id, int size = 1024) {
    std::string buffer(static_cast<size_t>(size), '\x7F');
    const int length = LoadStringA(module, id, buffer.data(), size);
    EXPECT_EQ(buffer[static_cast<size_t>(length)], '\0') << "string " << id << " is not terminated";
    return buffer.substr(0, static_cast<size_t>(length));
}

class StringLoadersTest : public ::testing::Test {
protected:
    // Each test loads its own copy of the module and stops if loading failed.
    void SetUp() override { ASSERT_NE(module_.get(), nullptr) << StandInLastLoadError(); }
    ScopedModule module_;
};

TEST_F(StringLoadersTest, PanelTitleInBothLanguages) {
    // The Chinese text is at the id, the English at the id plus kEnglishOffset; LoadStringA hands
    // the text out as UTF-8.
    EXPECT_EQ(LoadW(module_.get(), kStrEngrave), u"雕刻");
    EXPECT_EQ(LoadW(module_.get(), kStrEngrave + kEnglishOffset), u"Engrave");
    EXPECT_EQ(LoadA(module_.get(), kStrEngrave), "雕刻");
    EXPECT_EQ(LoadA(module_.get(), kStrEngrave + kEnglishOffset), "Engrave");
}

// The plug-in group descriptions are loaded with LoadStringA into 64 bytes; the
// Chinese ones must arrive whole in UTF-8.
TEST_F(StringLoadersTest, GroupDescriptionsFitTheirBuffers) {
    struct Description {
        UINT id;
        const char* chinese;
        const char* english;
    };
    const Description descriptions[] = {
        {601, "虚线", "Dash"},
        {602, "裁剪", "Crop"},
        {603, "用图像裁剪", "Crop with Image"},
        {604, "样条混合", "Spline Blend"},
        {605, "排线", "Streamline"},
        {606, "点", "Stipple"},
    };
    for (const Description& d : descriptions) {
        EXPECT_EQ(LoadA(module_.get(), d.id, 64), d.chinese) << d.id;
        // English descriptions sit 1000 above their Chinese ones; each must fit in 64 bytes
        // including the terminator.
        EXPECT_EQ(LoadA(module_.get(), d.id + 1000, 64), d.english) << d.id + 1000;
    }
    // Ties the literal ids above to the header's constants.
    EXPECT_EQ(kStrDescDash, 601);
    EXPECT_EQ(kStrDescStipple, 606);
}

// Escapes, leading spaces and the symbols of the cap tooltips survive the resource
// compiler as they are written.
TEST_F(StringLoadersTest, StoredTextsKeepBreaksSpacesAndSymbols) {
    EXPECT_EQ(LoadW(module_.get(), 1307), u"Wave Amplitude\r\rSet a nonzero value to make lines shake.");
    // The first 18 units are "Dash Level" (10), the CR LF pair (2) and " Where" (6), so the space
    // after the break is kept.
    EXPECT_EQ(LoadW(module_.get(), 1305).substr(0, 18), u"Dash Level\r\n Where");
    // The leading space is stored as written.
    EXPECT_EQ(LoadW(module_.get(), kStrDrawingModeNormal), u" 叠加");
    EXPECT_EQ(LoadW(module_.get(), kStrTipHeadCapShape), u"线条头部形状\r\n◖ 代表圆头\r\n◄ 代表尖头");
    EXPECT_EQ(LoadA(module_.get(), kStrDrawingModeSubtract + kEnglishOffset), "Substract");
}

// Every row of the table as the plug-in's code sees it is in the module, the
// Chinese text at the id and the English text at the id + 1000.
TEST_F(StringLoadersTest, EveryRowOfTheTableLoadsAsWritten) {
    struct Row {
        UINT id;
        const char* chinese;
        const char* english;
    };
    // Each VELMAR_STRING row of the included table expands to one initializer; the macro is
    // undefined afterwards so it reaches no later code.
    const Row rows[] = {
#define VELMAR_STRING(name, id, chinese, english) {id, chinese, english},
#include "resources/string_table.inc"
#undef VELMAR_STRING
    };
    for (const Row& row : rows) {
        EXPECT_EQ(LoadA(module_.get(), row.id), row.chinese) << row.id;
        EXPECT_EQ(LoadA(module_.get(), row.id + kEnglishOffset), row.english) << row.id + kEnglishOffset;
    }
}

TEST_F(StringLoadersTest, EveryStringHasItsEnglishTwin) {
    // For each id below kEnglishOffset a Chinese string loads exactly when its English twin does;
    // an empty load counts as absent.
    for (UINT id = 0; id < static_cast<UINT>(kEnglishOffset); ++id) {
        const bool chinese = !LoadW(module_.get(), id).empty();
        const bool english = !LoadW(module_.get(), id + kEnglishOffset).empty();
        EXPECT_EQ(chinese, english) << "string " << id;
    }
}

// Size 0 hands out a read-only pointer to the stored, unterminated string.
TEST_F(StringLoadersTest, SizeZeroAnswersAPointerToTheString) {
    const WCHAR* text = nullptr;
    // With size 0 the buffer argument receives a pointer to the stored text, and the return is its
    // length, 7 for "Engrave".
    const int length = LoadStringW(module_.get(), kStrEngrave + kEnglishOffset, reinterpret_cast<LPWSTR>(&text), 0);
    ASSERT_EQ(length, 7);
    ASSERT_NE(text, nullptr);
    // The stored text has no terminator, so it is read by its length.
    EXPECT_EQ(std::u16string(text, 7), u"Engrave");

    // Preset so the test sees that an absent id writes null into the pointer.
    text = u"stale";
    EXPECT_EQ(LoadStringW(module_.get(), 104, reinterpret_cast<LPWSTR>(&text), 0), 0);
    EXPECT_EQ(text, nullptr);
}

TEST_F(StringLoadersTest, WideCopiesAreCutToTheBuffer) {
    const struct {
        int size;
        std::u16string expected;
    } cases[] = {{1, u""}, {2, u"E"}, {4, u"Eng"}, {7, u"Engrav"}, {8, u"Engrave"}, {64, u"Engrave"}};
    // A size counts the terminator, so size n holds n - 1 units: 7 gives "Engrav", 8 the whole
    // "Engrave", and 1 only the terminator.
    for (const auto& c : cases) {
        EXPECT_EQ(LoadW(module_.get(), 1100, c.size), c.expected) << "size " << c.size;
    }
}

// The narrow form never ends inside a UTF-8 sequence: "雕刻" is two 3-byte
// characters.
TEST_F(StringLoadersTest, NarrowCopiesKeepWholeCharacters) {
    const struct {
        int size;
        std::string expected;
    } cases[] = {{1, ""}, {3, ""}, {4, "雕"}, {6, "雕"}, {7, "雕刻"}, {64, "雕刻"}};
    // Each character is 3 bytes and the size counts the terminator: sizes 1 and 3 leave room for
    // under 3 bytes, so nothing; 4 and 6 fit the first character; 7 fits both.
    for (const auto& c : cases) {
        EXPECT_EQ(LoadA(module_.get(), kStrEngrave, c.size), c.expected) << "size " << c.size;
    }
}

TEST_F(StringLoadersTest, AbsentIdsAnswerZeroAndAnEmptyString) {
    // 104 and 504 lie in blocks that hold other strings; 99, 518, 4000 and 65535 in
    // blocks that do not exist; 65536 and above have no block id.
    const UINT absent[] = {0, 99, 104, 504, 518, 999, 1104, 1518, 4000, 65535, 65536, 0xFFFFFFFFu};
    for (const UINT id : absent) {
        // Prefilled so the check sees that an absent id still terminates the buffer at its start.
        char16_t wide[8] = u"xxxxxxx";
        char narrow[8] = "xxxxxxx";
        EXPECT_EQ(LoadStringW(module_.get(), id, wide, 8), 0) << id;
        EXPECT_EQ(wide[0], u'\0') << id;
        EXPECT_EQ(LoadStringA(module_.get(), id, narrow, 8), 0) << id;
        EXPECT_EQ(narrow[0], '\0') << id;
    }
}

TEST_F(StringLoadersTest, BadBuffersAnswerZero) {
    char narrow[4] = "xyz";
    // A null buffer or a size of zero or below answers 0, and the narrow buffer is left as it was.
    EXPECT_EQ(LoadStringA(module_.get(), kStrEngrave, nullptr, 64), 0);
    EXPECT_EQ(LoadStringA(module_.get(), kStrEngrave, narrow, 0), 0);
    EXPECT_EQ(LoadStringA(module_.get(), kStrEngrave, narrow, -1), 0);
    EXPECT_STREQ(narrow, "xyz");
    EXPECT_EQ(LoadStringW(module_.get(), kStrEngrave, nullptr, 64), 0);
    // With size 0 a null buffer has nowhere to receive the pointer, and 0 comes back.
    EXPECT_EQ(LoadStringW(module_.get(), kStrEngrave, nullptr, 0), 0);
}

// Outside the fixture: a null module, a freed one and a pointer to an int all answer 0, and each
// call still terminates the buffer at its start.
TEST(StringLoadersModules, UnknownOrFreedModulesAnswerZero) {
    HMODULE freed = StandInLoadModuleResources(VELMAR_MODULE_PATH);
    ASSERT_NE(freed, nullptr);
    StandInFreeModuleResources(freed);
    int notAModule = 0;
    const HMODULE modules[] = {nullptr, freed, reinterpret_cast<HMODULE>(&notAModule)};
    for (const HMODULE module : modules) {
        char16_t wide[8] = u"xxxxxxx";
        char narrow[8] = "xxxxxxx";
        EXPECT_EQ(LoadStringW(module, kStrEngrave, wide, 8), 0);
        EXPECT_EQ(wide[0], u'\0');
        EXPECT_EQ(LoadStringA(module, kStrEngrave, narrow, 8), 0);
        EXPECT_EQ(narrow[0], '\0');
    }
}

}  // namespace
