// The loaders on modules with resource streams of the tests' own making: empty
// resources, short and damaged string blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module_files.h"
#include "res_writer.h"
#include "tiny_elf.h"
#include "win32/standin.h"
#include "win32/windows.h"

namespace {

using win32_test::Ordinal;
using win32_test::ResWriter;
using win32_test::ScopedModule;
using win32_test::StringBlock;
using win32_test::TinyElf;
using win32_test::WriteScratchFile;

std::string ModuleWith(const std::vector<uint8_t>& stream) {
    TinyElf elf;
    elf.contents = stream;
    return WriteScratchFile("crafted.so", elf.Bytes());
}

std::u16string LoadW(HMODULE module, UINT id) {
    char16_t buffer[64] = u"x";
    const int length = LoadStringW(module, id, buffer, 64);
    return std::u16string(buffer, static_cast<size_t>(length));
}

TEST(CraftedModules, EmptyResourcesLoadAndHoldNothing) {
    const std::string path = ModuleWith({});
    const ScopedModule module(path.c_str());
    ASSERT_NE(module.get(), nullptr) << StandInLastLoadError();
    EXPECT_EQ(FindResourceW(module.get(), MAKEINTRESOURCEW(1), RT_STRING), nullptr);
    EXPECT_EQ(LoadW(module.get(), 0), u"");
}

TEST(CraftedModules, ShortStringBlockHoldsOnlyItsStrings) {
    ResWriter res;
    res.Opening().Record(Ordinal(6), Ordinal(1), 0, StringBlock({u"zero", u"", u"two"}));
    const std::string path = ModuleWith(res.bytes);
    const ScopedModule module(path.c_str());
    ASSERT_NE(module.get(), nullptr) << StandInLastLoadError();
    EXPECT_EQ(LoadW(module.get(), 0), u"zero");
    EXPECT_EQ(LoadW(module.get(), 1), u"");
    EXPECT_EQ(LoadW(module.get(), 2), u"two");
    for (UINT id = 3; id < 16; ++id) EXPECT_EQ(LoadW(module.get(), id), u"") << id;
}

// A length that runs past the block's end ends the block there: the strings
// before it still load, that one and the ones after it are missing.
TEST(CraftedModules, OverrunningStringLengthIsMissing) {
    std::vector<uint8_t> block = StringBlock({u"ok", u"cut"});
    block[6] = 0x40;  // the second string claims 64 units
    ResWriter res;
    res.Opening().Record(Ordinal(6), Ordinal(1), 0, block);
    const std::string path = ModuleWith(res.bytes);
    const ScopedModule module(path.c_str());
    ASSERT_NE(module.get(), nullptr) << StandInLastLoadError();
    EXPECT_EQ(LoadW(module.get(), 0), u"ok");
    EXPECT_EQ(LoadW(module.get(), 1), u"");
    EXPECT_EQ(LoadW(module.get(), 2), u"");
    char narrow[16] = "x";
    EXPECT_EQ(LoadStringA(module.get(), 1, narrow, 16), 0);
    EXPECT_STREQ(narrow, "");
}

// Strings beyond the Basic Multilingual Plane keep their surrogate pairs whole.
TEST(CraftedModules, CutsNeverSplitASurrogatePair) {
    ResWriter res;
    res.Opening().Record(Ordinal(6), Ordinal(1), 0, StringBlock({u"a\U0001F600"}));
    const std::string path = ModuleWith(res.bytes);
    const ScopedModule module(path.c_str());
    ASSERT_NE(module.get(), nullptr) << StandInLastLoadError();
    char16_t wide[4];
    EXPECT_EQ(LoadStringW(module.get(), 0, wide, 3), 1);
    EXPECT_EQ(std::u16string(wide), u"a");
    EXPECT_EQ(LoadStringW(module.get(), 0, wide, 4), 3);
    EXPECT_EQ(std::u16string(wide), u"a😀");
    char narrow[8];
    EXPECT_EQ(LoadStringA(module.get(), 0, narrow, 5), 1);
    EXPECT_EQ(LoadStringA(module.get(), 0, narrow, 6), 5);
    EXPECT_STREQ(narrow, "a\xF0\x9F\x98\x80");
}

}  // namespace
