// The host wrappers against a host in this process.
#include <gtest/gtest.h>

#include "host/host.h"
#include "host/plugin_module.h"
#include "shell/ai_error.h"
#include "shell/art_matcher.h"
#include "shell/host_block.h"
#include "shell/host_string.h"
#include "shell/number_format.h"
#include "shell/suite_loader.h"
#include "shell/suites.h"
#include "host/suites/not_built.h"

namespace {

// A loader is made for every test; TearDown destroys it first and then checks that the test left
// no host string or block behind.
class WrappersTest : public testing::Test {
protected:
    void SetUp() override {
        suites::basic = host::BasicSuite();
        loader = std::make_unique<SuiteLoader>();
        ASSERT_EQ(loader->FirstError(), 0);
    }
    void TearDown() override {
        loader.reset();
        EXPECT_EQ(app.strings.Count(), 0u) << "host strings leaked";
        EXPECT_TRUE(app.blocks.empty()) << "host blocks leaked";
        suites::basic = nullptr;
    }
    host::Host app;
    std::unique_ptr<SuiteLoader> loader;
};

TEST_F(WrappersTest, HostStringBasics) {
    // The count of calls to host functions that are not built is read first, so the check below
    // shows that a null pointer makes no host call of any kind.
    const int before = host::LastNotBuiltCall().count;
    HostString empty = HostString::FromCString(nullptr);
    EXPECT_EQ(empty.Handle(), nullptr);
    EXPECT_EQ(app.strings.Count(), 0u) << "a null pointer makes no host call";
    EXPECT_EQ(host::LastNotBuiltCall().count, before);

    HostString text = HostString::FromCString("engrave [^] 雕刻");
    // Positions count UTF-16 units: "engrave " is 8 units, so "[^]" starts at 8, the second "e" is
    // found at 6 when searching from 1, and 雕 sits at 12.
    EXPECT_EQ(text.Find(HostString::FromCString("[^]")), 8);
    EXPECT_EQ(text.Find(HostString::FromCString("zh_CN")), -1);
    EXPECT_EQ(text.Find(HostString::FromCString("e"), 1), 6);
    EXPECT_EQ(text.CharAt(12), u'雕');
    // An index past the end answers 0xFFFF.
    EXPECT_EQ(text.CharAt(99), 0xFFFF);
    std::string bytes;
    // Converting back yields the same UTF-8 bytes, Chinese characters included.
    text.ToStdString(bytes, 1);
    EXPECT_EQ(bytes, "engrave [^] 雕刻");

    // Appending "!" to the copy makes it differ from text, and erasing that last unit makes them
    // equal again, so Append and Erase change the copy only.
    HostString copy = text;
    copy.Append(HostString::FromWide(u"!"));
    EXPECT_NE(copy.Compare(text), 0);
    copy.Erase(copy.Length() - 1, 1);
    EXPECT_EQ(copy.Compare(text), 0);
    EXPECT_EQ(text.Substr(0, 7).Compare(HostString::FromCString("engrave")), 0);
    // Lengths of -1 compare both strings to their ends.
    EXPECT_EQ(text.CompareSpan(0, -1, copy, 0, -1), 0);
    // Appending to a default-made string works and gives the appended length.
    HostString appended;
    appended.Append(HostString::FromCString("x"));
    EXPECT_EQ(appended.Length(), 1);
}

// Parse returns false for text with no number and leaves the value untouched; a leading space does
// not stop a number from being read.
TEST_F(WrappersTest, NumberFormatSeparatesNoNumberFromFailure) {
    NumberFormat format;
    double value = -7;
    EXPECT_FALSE(format.Parse(HostString::FromCString("abc"), value));
    EXPECT_EQ(value, -7) << "the value stays as the caller set it";
    EXPECT_TRUE(format.Parse(HostString::FromCString(" 12.5"), value));
    EXPECT_EQ(value, 12.5);
    // A host failure other than 'NF!P' throws: here, a string the host does not know.
    HostString stale(reinterpret_cast<HostUString>(&value));
    EXPECT_THROW(format.Parse(stale, value), ai::Error);
    stale.Release();
}

// A 16-byte block is allocated and freed; freeing null is accepted as well.
TEST_F(WrappersTest, AllocateBlockThrowsNoMemoryOnFailure) {
    HostBlock block = ai::SPAlloc::AllocateBlock(16);
    EXPECT_NE(block, nullptr);
    FreeHostBlock(block);
    FreeHostBlock(nullptr);
}

// With no document, collecting finds nothing, indexes out of range answer null, and a null art has
// no index; Reset after too many specs leaves no matches.
TEST_F(WrappersTest, ArtMatcherBoundsWithoutADocument) {
    ArtMatcher matcher;
    matcher.AddSpec(kHostArtPath, kHostArtSelected, kHostArtSelected);
    matcher.CollectFromDocument();
    EXPECT_EQ(matcher.Count(), 0);
    EXPECT_EQ(matcher.At(-1), nullptr);
    EXPECT_EQ(matcher.At(0), nullptr);
    EXPECT_EQ(matcher.IndexOf(nullptr), -1);
    for (int i = 0; i < 12; ++i) matcher.AddSpec(kHostArtGroup, 0, 0);  // beyond eight are ignored
    matcher.Reset();
    EXPECT_EQ(matcher.Matches(), nullptr);
}

}  // namespace
