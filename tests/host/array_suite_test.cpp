// AI Array Suite: counts and real elements of the arrays other suites answer.
#include <gtest/gtest.h>

#include "document_fixture.h"
#include "host/suites/host_arrays.h"

namespace host_tests {
namespace {

class ArraySuiteTest : public DocumentTest {
protected:
    // The suite table under test, obtained from the fixture's host for this suite name and
    // version; every test calls through it.
    const HostArraySuite* arrays = AcquireTable<HostArraySuite>(host, kHostArraySuite, kHostArraySuiteVersion);
};

TEST_F(ArraySuiteTest, ElementsReadBackUntilTheArrayIsReleased) {
    // Comparing the live-array count before and after shows that making the array adds exactly one
    // and releasing it takes that one away, whatever other arrays exist.
    const size_t before = host::LiveArrays();
    const HostArray array = host::MakeRealArray({0.5, -2, 1e300});
    ASSERT_NE(array, nullptr);
    int32_t count = 0;
    ASSERT_EQ(arrays->GetCount(array, &count), kHostOK);
    EXPECT_EQ(count, 3);
    double value = 0;
    ASSERT_EQ(arrays->GetReal(array, 2, &value), kHostOK);
    EXPECT_EQ(value, 1e300);
    EXPECT_EQ(host::LiveArrays(), before + 1);
    EXPECT_EQ(arrays->ReleaseArray(array), kHostOK);
    EXPECT_EQ(host::LiveArrays(), before);
    // Once released, the handle is unknown to every call, so a second release reports an error.
    EXPECT_EQ(arrays->GetCount(array, &count), kHostErrBadHandle);
    EXPECT_EQ(arrays->ReleaseArray(array), kHostErrBadHandle) << "released once only";
}

TEST_F(ArraySuiteTest, BadIndexesAndHandlesAnswerCodes) {
    const HostArray array = host::MakeRealArray({1});
    double value = 7;
    // Index 1 is one past the end of a one-element array and -1 lies below it; both are refused
    // and leave the output at its earlier 7.
    EXPECT_EQ(arrays->GetReal(array, 1, &value), kHostErrBadParam);
    EXPECT_EQ(arrays->GetReal(array, -1, &value), kHostErrBadParam);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(arrays->GetReal(array, 0, nullptr), kHostErrBadParam);
    EXPECT_EQ(arrays->GetCount(array, nullptr), kHostErrBadParam);
    int32_t count = 0;
    EXPECT_EQ(arrays->GetCount(reinterpret_cast<HostArray>(uintptr_t{0x40}), &count), kHostErrBadHandle);
    EXPECT_EQ(arrays->ReleaseArray(nullptr), kHostErrBadParam);
    EXPECT_EQ(arrays->ReleaseArray(array), kHostOK);
}

}  // namespace
}  // namespace host_tests
