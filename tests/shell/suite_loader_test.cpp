// The suite loader against a host in this process.
#include <gtest/gtest.h>

#include "host/host.h"
#include "host/plugin_module.h"
#include "shell/suite_loader.h"
#include "shell/suites.h"
#include "sdk/result_codes.h"

namespace {

// The basic suite is set from the in-process host before any loader is made; TearDown clears the
// global acquire count so what one test leaves in it cannot reach the next.
class SuiteLoaderTest : public testing::Test {
protected:
    void SetUp() override { suites::basic = host::BasicSuite(); }
    void TearDown() override {
        gSuiteAcquireCount = 0;
        suites::basic = nullptr;
    }
    host::Host app;
};

// gSuiteAcquireCount counts live loaders: only the first acquires the suites, the second only
// counts, and the last one destroyed releases them, so the Art suite is held once throughout.
TEST_F(SuiteLoaderTest, SecondLoaderOnlyCounts) {
    {
        SuiteLoader first;
        ASSERT_EQ(first.FirstError(), 0);
        EXPECT_EQ(gSuiteAcquireCount, 1);
        EXPECT_NE(suites::Art, nullptr);
        {
            SuiteLoader second;
            EXPECT_EQ(second.FirstError(), 0);
            EXPECT_EQ(gSuiteAcquireCount, 2);
            EXPECT_EQ(app.Suites().HeldCount("AI Art Suite", 21), 1);
        }
        EXPECT_EQ(gSuiteAcquireCount, 1);
        EXPECT_NE(suites::Art, nullptr) << "releasing the second loader releases nothing";
    }
    EXPECT_EQ(gSuiteAcquireCount, 0);
    EXPECT_EQ(suites::Art, nullptr);
    EXPECT_EQ(suites::Access, nullptr);
    EXPECT_EQ(app.Suites().HeldSuites(), 0);
}

// After a failure the count stays 0 while the suites acquired before the failure stay held;
// Release frees them only once the count is set, as the plug-in object does.
TEST_F(SuiteLoaderTest, PartialAcquisitionIsReleasedWhenTheCountIsSet) {
    app.WithdrawSuite("AI Path Suite", 12);
    SuiteLoader loader;
    EXPECT_EQ(loader.FirstError(), kHostErrNoSuite);
    EXPECT_EQ(gSuiteAcquireCount, 0);
    EXPECT_NE(suites::Art, nullptr) << "suites before the failure stay held";
    EXPECT_EQ(suites::Path, nullptr);
    gSuiteAcquireCount = 1;  // what the plug-in object does before releasing
    EXPECT_EQ(loader.Release(), 0);
    EXPECT_EQ(suites::Art, nullptr);
    EXPECT_EQ(app.Suites().HeldSuites(), 0);
}

// Targets of the entry tables below, written by the loader on acquire and cleared on release.
const HostArtSuite* gOptionalArt = nullptr;
const HostPathSuite* gOptionalPath = nullptr;
const HostAccessSuite* gBasicAccess = nullptr;

// The kOptionalSuitesMark entry opens an optional section: both entries after it count as
// optional, only the present one is acquired, and the missing one's failure leaves FirstError at
// 0.
TEST_F(SuiteLoaderTest, OptionalSectionIsAcquiredWhenPresentAndItsFailuresAreNoError) {
    const SuiteEntry basic[] = {{"SP Access Suite", 3, &gBasicAccess}, {nullptr, 0, nullptr}};
    const SuiteEntry main[] = {
        {nullptr, kOptionalSuitesMark, nullptr},
        {"AI Art Suite", 21, &gOptionalArt},
        {"AI Missing Suite", 1, &gOptionalPath},
        {nullptr, 0, nullptr},
    };
    {
        SuiteLoader loader(basic, main);
        EXPECT_EQ(loader.FirstError(), 0);
        EXPECT_EQ(loader.OptionalCount(), 2);
        EXPECT_EQ(loader.OptionalAcquired(), 1);
        EXPECT_NE(gOptionalArt, nullptr);
        EXPECT_EQ(gOptionalPath, nullptr);
        loader.AcquireOptional();  // the missing one is tried again and still fails
        EXPECT_EQ(loader.OptionalAcquired(), 1);
    }
    // Destroying the loader releases both the optional and the basic suites and clears their
    // pointers.
    EXPECT_EQ(gOptionalArt, nullptr);
    EXPECT_EQ(gBasicAccess, nullptr);
    EXPECT_EQ(app.Suites().HeldSuites(), 0);
}

}  // namespace
