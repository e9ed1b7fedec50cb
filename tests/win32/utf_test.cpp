// The stand-in's UTF-16 to UTF-8 conversion, which LoadStringA relies on.
#include "win32/utf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The buffer is sized to `capacity` bytes and then shrunk to the count the conversion returns. The
// result holds only the bytes written, with no room set aside for a terminator.
std::string ToUtf8(std::u16string_view text, size_t capacity) {
    std::string out(capacity, '\0');
    out.resize(win32::Utf16ToUtf8Prefix(text, out.data(), capacity));
    return out;
}

TEST(Utf16ToUtf8, EncodesEveryLength) {
    // One character of each UTF-8 length: 1, 2, 3 and 4 bytes (a surrogate pair).
    const std::u16string text = u"A\u00E9\u96D5\U0001F600";
    EXPECT_EQ(ToUtf8(text, 64), "A\xC3\xA9\xE9\x9B\x95\xF0\x9F\x98\x80");
}

// Each character is written whole or not at all. Capacity 2 keeps only "A", because the é needs
// bytes 2 and 3. Capacity 9 keeps 6 bytes, because the 4-byte pair needs 10.
TEST(Utf16ToUtf8, StopsBeforeACharacterThatDoesNotFit) {
    const std::u16string text = u"A\u00E9\u96D5\U0001F600";
    const struct {
        size_t capacity;
        std::string expected;
    } cases[] = {
        {0, ""},
        {1, "A"},
        {2, "A"},
        {3, "A\xC3\xA9"},
        {5, "A\xC3\xA9"},
        {6, "A\xC3\xA9\xE9\x9B\x95"},
        {9, "A\xC3\xA9\xE9\x9B\x95"},
        {10, "A\xC3\xA9\xE9\x9B\x95\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToUtf8(text, c.capacity), c.expected) << "capacity " << c.capacity;
    }
}

// Each lone surrogate becomes U+FFFD, three bytes EF BF BD, and the characters after it are still
// encoded. A high surrogate at the very end is treated as lone too.
TEST(Utf16ToUtf8, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::u16string lonelyHigh = {0xD83D, u'x'};
    const std::u16string lonelyLow = {0xDE00};
    const std::u16string highAtEnd = {u'x', 0xD83D};
    EXPECT_EQ(ToUtf8(lonelyHigh, 16), "\xEF\xBF\xBDx");
    EXPECT_EQ(ToUtf8(lonelyLow, 16), "\xEF\xBF\xBD");
    EXPECT_EQ(ToUtf8(highAtEnd, 16), "x\xEF\xBF\xBD");
}

// The limit counts UTF-16 units. A limit of 2 would cut between the high and low halves, so the
// prefix stops at 1. A limit past the end gives the whole length of 4.
TEST(Utf16PrefixLength, KeepsSurrogatePairsWhole) {
    const std::u16string text = u"a\U0001F600b";  // a, high, low, b
    EXPECT_EQ(win32::Utf16PrefixLength(text, 0), 0u);
    EXPECT_EQ(win32::Utf16PrefixLength(text, 1), 1u);
    EXPECT_EQ(win32::Utf16PrefixLength(text, 2), 1u);
    EXPECT_EQ(win32::Utf16PrefixLength(text, 3), 3u);
    EXPECT_EQ(win32::Utf16PrefixLength(text, 10), 4u);
}

}  // namespace
