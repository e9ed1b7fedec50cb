// The property list reader on hand-made lists.
#include "win32/property_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using win32::Property;
using win32::PropertyCode;
using win32::ReadPropertyList;

// Appends v least significant byte first, so 1 becomes 01 00 00 00; the list's counts and lengths
// are little-endian.
void Put32(std::vector<uint8_t>* bytes, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Copies exactly four characters with no terminator, so text must hold at least four.
void PutText(std::vector<uint8_t>* bytes, const char* text) {
    bytes->insert(bytes->end(), text, text + 4);
}

// A list of one property with the given value, padded.
std::vector<uint8_t> OneProperty(const std::vector<uint8_t>& value, uint32_t declaredLength) {
    std::vector<uint8_t> bytes;
    // Format version, then property count; the damaged lists below overwrite the low byte of each,
    // at offsets 0 and 4.
    Put32(&bytes, 1);
    Put32(&bytes, 1);
    PutText(&bytes, "ADBE");
    PutText(&bytes, "wx86");
    Put32(&bytes, 0);
    // The declared length may differ from value.size(), letting a test claim more bytes than the
    // list holds; padding is not counted in it.
    Put32(&bytes, declaredLength);
    // After 24 bytes of list header and property head the value follows, padded to a multiple of
    // 4: "Main" with its zero makes 29 bytes, padded to 32.
    bytes.insert(bytes.end(), value.begin(), value.end());
    while (bytes.size() % 4) bytes.push_back(0);
    return bytes;
}

TEST(PropertyList, ReadsCodesInReadingOrderAndValuesWithoutPadding) {
    // Five bytes including the terminator, declared as five, so the three padding bytes must not
    // reach the value.
    const std::vector<uint8_t> bytes = OneProperty({'M', 'a', 'i', 'n', 0}, 5);
    std::vector<Property> properties;
    std::string problem;
    ASSERT_TRUE(ReadPropertyList(bytes.data(), bytes.size(), &properties, &problem)) << problem;
    ASSERT_EQ(properties.size(), 1u);
    // The four characters read as a code with the first one in the high byte, unlike the
    // little-endian counts.
    EXPECT_EQ(properties[0].vendor, 0x41444245u);  // 'A' in the high byte
    EXPECT_EQ(properties[0].key, PropertyCode("wx86"));
    EXPECT_EQ(properties[0].value.size(), 5u);
    EXPECT_EQ(win32::PropertyText(properties[0]), "Main");
    // A five-byte value is not taken as an integer.
    EXPECT_EQ(win32::PropertyInteger(properties[0]), std::nullopt);
    EXPECT_EQ(win32::FindProperty(properties, PropertyCode("ADBE"), PropertyCode("wx86")), &properties[0]);
    EXPECT_EQ(win32::FindProperty(properties, PropertyCode("ADBE"), PropertyCode("pinm")), nullptr);
}

TEST(PropertyList, ValuesOfTheWrongFormAnswerNothing) {
    Property unterminated;
    unterminated.value = {'a', 'b'};
    // A value without a final zero, or an empty one, is not text.
    EXPECT_EQ(win32::PropertyText(unterminated), std::nullopt);
    EXPECT_EQ(win32::PropertyText(Property{}), std::nullopt);
    Property threeBytes;
    threeBytes.value = {1, 2, 3};
    EXPECT_EQ(win32::PropertyInteger(threeBytes), std::nullopt);
}

TEST(PropertyList, DamagedListsAreRefused) {
    std::vector<uint8_t> otherVersion = OneProperty({1, 0, 0, 0}, 4);
    otherVersion[0] = 2;
    std::vector<uint8_t> moreThanItHolds = OneProperty({1, 0, 0, 0}, 4);
    // Claims two properties where only one follows.
    moreThanItHolds[4] = 2;
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } lists[] = {
        {"empty", {}},
        {"shorter than its header", {1, 0, 0, 0, 1, 0}},
        {"another format version", otherVersion},
        {"more properties than it holds", moreThanItHolds},
        {"a value longer than the list", OneProperty({1, 0, 0, 0}, 5)},
        {"a huge value length", OneProperty({1, 0, 0, 0}, 0xFFFFFFF0u)},
    };
    for (const auto& list : lists) {
        std::vector<Property> properties;
        std::string problem;
        // A refused list must come with a reason and leave no partial properties behind.
        EXPECT_FALSE(ReadPropertyList(list.bytes.data(), list.bytes.size(), &properties, &problem)) << list.what;
        EXPECT_FALSE(problem.empty()) << list.what;
        EXPECT_TRUE(properties.empty()) << list.what;
    }
}

}  // namespace
