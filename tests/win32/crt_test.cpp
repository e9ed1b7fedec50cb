// The C runtime stand-ins: bounded string appending and opening files by Windows
// paths.
#include "win32/crt.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// `size` counts the terminator. "abc" + "def" needs 7 bytes, so size 7 fits, and size 6 answers
// ERANGE and leaves an empty string. Appending an empty string always succeeds when the
// destination is terminated within its size.
TEST(StrcatSTest, AppendsWhatFitsAndEmptiesTheBufferOtherwise) {
    const struct {
        const char* start;
        size_t size;
        const char* added;
        errno_t expected;
        const char* result;
    } cases[] = {
        {"dir\\", 16, "zigzag.raw", 0, "dir\\zigzag.raw"},
        {"abc", 7, "def", 0, "abcdef"},  // exactly fits with its terminator
        {"abc", 6, "def", ERANGE, ""},   // one character short
        {"", 1, "", 0, ""},
        {"abc", 4, "", 0, "abc"},
    };
    for (const auto& c : cases) {
        char buffer[32];
        // Filling with 'x' leaves no stray zero after the copied start, so the only terminator in
        // range is the one strcpy wrote.
        std::memset(buffer, 'x', sizeof buffer);
        std::strcpy(buffer, c.start);
        EXPECT_EQ(strcat_s(buffer, c.size, c.added), c.expected) << c.start << " + " << c.added;
        EXPECT_STREQ(buffer, c.result) << c.start << " + " << c.added;
    }
}

// A null destination and a zero size leave the buffer untouched. A null source and a destination
// with no terminator within its size both empty the destination before answering EINVAL.
TEST(StrcatSTest, InvalidArgumentsAnswerEinval) {
    char buffer[8] = "abc";
    EXPECT_EQ(strcat_s(nullptr, 8, "x"), EINVAL);
    EXPECT_EQ(strcat_s(buffer, 0, "x"), EINVAL);
    EXPECT_STREQ(buffer, "abc");  // no size: nothing may be written

    EXPECT_EQ(strcat_s(buffer, sizeof buffer, nullptr), EINVAL);
    EXPECT_STREQ(buffer, "");

    // A destination without a terminator within its size.
    std::memset(buffer, 'y', sizeof buffer);
    EXPECT_EQ(strcat_s(buffer, sizeof buffer, "x"), EINVAL);
    EXPECT_EQ(buffer[0], '\0');
}

// SetUp writes the four bytes "mask" to a file named with the process id in the test temp
// directory. TearDown removes it after each test.
class FopenSTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = ::testing::TempDir() + "velmar_crt_" + std::to_string(getpid()) + ".bin";
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("mask", f);
        std::fclose(f);
    }
    void TearDown() override { std::remove(path.c_str()); }

    // Replacing every '/' with '\\' gives the backslash form that fopen_s has to map back to the
    // real path.
    static std::string WindowsForm(std::string p) {
        std::replace(p.begin(), p.end(), '/', '\\');
        return p;
    }

    std::string path;
};

TEST_F(FopenSTest, APathWithBackslashesOpensTheFile) {
    FILE* file = nullptr;
    ASSERT_EQ(fopen_s(&file, WindowsForm(path).c_str(), "rb"), 0);
    ASSERT_NE(file, nullptr);
    char text[8] = {};
    // Eight bytes are asked for, but the file holds four. The zeroed array supplies the terminator
    // for the comparison.
    EXPECT_EQ(std::fread(text, 1, sizeof text, file), 4u);
    EXPECT_STREQ(text, "mask");
    std::fclose(file);
}

TEST_F(FopenSTest, AMissingFileAnswersItsErrorAndNoStream) {
    // The pointer starts non-null so the test can see fopen_s write nullptr on failure.
    FILE* file = reinterpret_cast<FILE*>(1);
    EXPECT_EQ(fopen_s(&file, WindowsForm(path + ".missing").c_str(), "rb"), ENOENT);
    EXPECT_EQ(file, nullptr);
}

TEST_F(FopenSTest, NullArgumentsAnswerEinval) {
    FILE* file = reinterpret_cast<FILE*>(1);
    // With no place to store the stream, only EINVAL comes back. A null path or null mode also
    // clears `*file`.
    EXPECT_EQ(fopen_s(nullptr, path.c_str(), "rb"), EINVAL);
    EXPECT_EQ(fopen_s(&file, nullptr, "rb"), EINVAL);
    EXPECT_EQ(file, nullptr);
    file = reinterpret_cast<FILE*>(1);
    EXPECT_EQ(fopen_s(&file, path.c_str(), nullptr), EINVAL);
    EXPECT_EQ(file, nullptr);
}

}  // namespace
