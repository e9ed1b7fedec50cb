// The .res stream parser on hand-made streams: names and types by text, DWORD
// alignment, padding, and damaged records.
#include "win32/resource_directory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "res_writer.h"

namespace {

using win32::ParseResourceStream;
using win32::ResourceEntry;
using win32::ResourceKey;
using win32::ResourceKeyMatches;
using win32_test::Ordinal;
using win32_test::ResWriter;
using win32_test::Text;

// Expects the parse to succeed, printing the reason otherwise, and hands back the entries even
// when it failed; problem receives the reason either way.
std::vector<ResourceEntry> Parse(const std::vector<uint8_t>& bytes, std::string* problem = nullptr) {
    std::vector<ResourceEntry> entries;
    std::string reason;
    EXPECT_TRUE(ParseResourceStream(bytes.data(), bytes.size(), &entries, &reason)) << reason;
    if (problem) *problem = reason;
    return entries;
}

TEST(ResourceStream, ReadsTextAndOrdinalKeysAcrossOddSizes) {
    ResWriter res;
    // The opening record is 32 bytes with no data; "AB" as type takes 6 bytes, so with the 4-byte
    // ordinal name the header reaches 18, aligns to 20 and ends at 36 after the fixed fields.
    res.Opening()
        .Record(Text(u"AB"), Ordinal(7), 0x0804, {1, 2, 3})  // 3-byte data, 6-byte type: both padded
        .Record(Ordinal(6), Text(u"NAME"), 0x0409, {9, 8, 7, 6, 5})
        .Record(Text(u"X"), Text(u"Y"), 0, {});
    const std::vector<ResourceEntry> entries = Parse(res.bytes);
    // Four records give three entries: the opening empty record yields none.
    ASSERT_EQ(entries.size(), 3u);

    EXPECT_FALSE(entries[0].type.isOrdinal);
    EXPECT_EQ(entries[0].type.text, u"AB");
    EXPECT_EQ(entries[0].name.ordinal, 7);
    EXPECT_EQ(entries[0].language, 0x0804);
    ASSERT_EQ(entries[0].size, 3u);
    // Offsets count from the start of the stream, so offset + 2 is the third data byte.
    EXPECT_EQ(res.bytes[entries[0].offset + 2], 3);

    EXPECT_EQ(entries[1].type.ordinal, 6);
    EXPECT_EQ(entries[1].name.text, u"NAME");
    ASSERT_EQ(entries[1].size, 5u);
    EXPECT_EQ(res.bytes[entries[1].offset], 9);
    EXPECT_EQ(entries[1].offset % 4, 0u);

    EXPECT_EQ(entries[2].name.text, u"Y");
    EXPECT_EQ(entries[2].size, 0u);
}

TEST(ResourceStream, EmptyStreamsAndTrailingZerosAreFine) {
    EXPECT_TRUE(Parse({}).empty());
    ResWriter res;
    res.Opening().Record(Ordinal(10), Ordinal(1), 0, {42});
    // Thirteen zero bytes after the last record are ignored.
    res.bytes.resize(res.bytes.size() + 13, 0);
    EXPECT_EQ(Parse(res.bytes).size(), 1u);
    // The last record's padding may be missing.
    ResWriter unpadded;
    unpadded.Record(Ordinal(10), Ordinal(1), 0, {1});
    // Without the opening record the single record is still read; its one data byte is padded to
    // four, and dropping the three padding bytes must still parse.
    unpadded.bytes.resize(unpadded.bytes.size() - 3);
    EXPECT_EQ(Parse(unpadded.bytes).size(), 1u);
}

TEST(ResourceStream, DamagedStreamsAreRefused) {
    ResWriter good;
    // "PIPL" takes 10 bytes and the ordinal 4, so the header is 8 + 14 = 22, aligned to 24, plus
    // 16 fixed bytes = 40, then 8 data bytes; the whole stream is 80 bytes.
    good.Opening().Record(Text(u"PIPL"), Ordinal(16000), 0, {1, 2, 3, 4, 5, 6, 7, 8});
    const size_t second = 32;  // the opening record is 32 bytes long
    const struct {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
    } damages[] = {
        {"data size beyond the end", second, {0xFF, 0xFF}},
        {"header size beyond the end", second + 4, {0xFF, 0xFF}},
        {"header size below its fixed fields", second + 4, {31, 0}},
        {"type text without terminator", second + 8, std::vector<uint8_t>(40 - 8, 'A')},
        {"garbage after the last record", 0, {}},
    };
    for (const auto& damage : damages) {
        // Each damage goes into a fresh copy; the 32 'A' bytes at 40 fill the header up to its end
        // at 72 with units 0x4141, so the type text meets no zero unit.
        std::vector<uint8_t> bytes = good.bytes;
        if (damage.bytes.empty()) {
            // Five bytes after the last record, not all zero, are refused, unlike the zero padding
            // above.
            bytes.insert(bytes.end(), {0, 0, 0, 0, 7});
        } else {
            std::copy(damage.bytes.begin(), damage.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(damage.at));
        }
        std::vector<ResourceEntry> entries;
        std::string problem;
        EXPECT_FALSE(ParseResourceStream(bytes.data(), bytes.size(), &entries, &problem)) << damage.what;
        EXPECT_FALSE(problem.empty()) << damage.what;
        EXPECT_TRUE(entries.empty()) << damage.what;
    }
    // Every cut of the record inside its header or data is damaged too.
    for (size_t length = second + 1; length < good.bytes.size(); ++length) {
        std::vector<ResourceEntry> entries;
        EXPECT_FALSE(ParseResourceStream(good.bytes.data(), length, &entries, nullptr)) << length;
    }
}

TEST(ResourceKeyMatching, FollowsFindResourceRules) {
    // Text keys match whole and without regard to case; an ordinal matches MAKEINTRESOURCEW of it
    // or "#" with decimal digits, leading zeros allowed; "7" without "#" is text; empty, null and
    // ordinal queries do not match the text key.
    const ResourceKey pipl = Text(u"PIPL");
    const ResourceKey seven = Ordinal(7);
    const struct {
        const ResourceKey* key;
        LPCWSTR query;
        bool matches;
    } cases[] = {
        {&pipl, u"PIPL", true},
        {&pipl, u"pipl", true},
        {&pipl, u"PIP", false},
        {&pipl, u"PIPLS", false},
        {&pipl, u"", false},
        {&pipl, nullptr, false},
        {&seven, MAKEINTRESOURCEW(7), true},
        {&seven, MAKEINTRESOURCEW(8), false},
        {&seven, u"#7", true},
        {&seven, u"#007", true},
        {&seven, u"#7a", false},
        {&seven, u"7", false},
        {&pipl, MAKEINTRESOURCEW(7), false},
    };
    for (const auto& c : cases) {
        // The case's index is its distance from the start of the array.
        EXPECT_EQ(ResourceKeyMatches(*c.key, c.query), c.matches)
            << (c.key == &pipl ? "PIPL" : "7") << " vs case " << (&c - cases);
    }
}

}  // namespace
