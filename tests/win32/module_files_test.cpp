// Loading a module file's resources: the module's own file name, and files that
// are not a module with resources, which must answer null without crashing.
#include "module_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "win32/elf_section.h"
#include "win32/standin.h"
#include "win32/windows.h"

namespace {

using win32_test::ReadBytes;
using win32_test::ScopedModule;
using win32_test::WriteScratchFile;

std::string WindowsPath(const std::string& path) {
    std::string windows = std::filesystem::absolute(path).lexically_normal().string();
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return windows;
}

// The ELF file offset of the module's resource stream.
size_t ResourceStreamOffset(const std::vector<uint8_t>& file) {
    std::vector<uint8_t> stream;
    EXPECT_EQ(win32::ReadElfSection(VELMAR_MODULE_PATH, ".velmar_rsrc", &stream), win32::ElfSectionStatus::kFound);
    const auto at = std::search(file.begin(), file.end(), stream.begin(), stream.end());
    EXPECT_NE(at, file.end());
    return static_cast<size_t>(at - file.begin());
}

void ExpectRefused(const std::string& path, const char* reason) {
    EXPECT_EQ(StandInLoadModuleResources(path.c_str()), nullptr) << path;
    EXPECT_NE(std::string(StandInLastLoadError()).find(reason), std::string::npos)
        << path << ": " << StandInLastLoadError();
}

TEST(ModuleFileName, IsTheModulePathWithBackslashes) {
    const ScopedModule module;
    ASSERT_NE(module.get(), nullptr) << StandInLastLoadError();
    EXPECT_STREQ(StandInLastLoadError(), "");
    char name[300];
    const DWORD length = GetModuleFileNameA(module.get(), name, sizeof name);
    const std::string expected = WindowsPath(VELMAR_MODULE_PATH);
    ASSERT_LT(expected.size(), sizeof name);
    EXPECT_EQ(length, expected.size());
    EXPECT_EQ(std::string(name), expected);
    // Cut after the last backslash, it names the folder that holds the module.
    const std::string folder = std::string(name).substr(0, std::string(name).rfind('\\') + 1);
    EXPECT_EQ(folder + "velmar.so", expected);
}

TEST(ModuleFileName, ShortBufferGetsATerminatedPrefix) {
    const ScopedModule module;
    ASSERT_NE(module.get(), nullptr) << StandInLastLoadError();
    const std::string expected = WindowsPath(VELMAR_MODULE_PATH);
    char name[8];
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(GetModuleFileNameA(module.get(), name, sizeof name), sizeof name);
    EXPECT_EQ(std::string(name), expected.substr(0, 7));
    EXPECT_EQ(GetModuleFileNameA(module.get(), name, 0), 0u);
    EXPECT_EQ(GetModuleFileNameA(module.get(), nullptr, 300), 0u);
}

TEST(ModuleFileName, NullIsTheProgramAndUnknownModulesAnswerZero) {
    char name[4096];
    ASSERT_GT(GetModuleFileNameA(nullptr, name, sizeof name), 0u);
    EXPECT_EQ(std::string(name), WindowsPath(std::filesystem::read_symlink("/proc/self/exe").string()));

    HMODULE freed = StandInLoadModuleResources(VELMAR_MODULE_PATH);
    ASSERT_NE(freed, nullptr);
    StandInFreeModuleResources(freed);
    std::strcpy(name, "stale");
    EXPECT_EQ(GetModuleFileNameA(freed, name, sizeof name), 0u);
    EXPECT_STREQ(name, "");
}

TEST(ModuleFiles, ReadingIsRepeatableAndLeavesTheFileAlone) {
    const std::vector<uint8_t> before = ReadBytes(VELMAR_MODULE_PATH);
    const ScopedModule first, second;
    ASSERT_NE(first.get(), nullptr);
    ASSERT_NE(second.get(), nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(ReadBytes(VELMAR_MODULE_PATH), before);
}

TEST(ModuleFiles, ForeignFilesAreRefused) {
    const std::string text = WriteScratchFile("notes.txt", {'S', 'o', 'm', 'e', ' ', 't', 'e', 'x', 't', '\n'});
    const std::string empty = WriteScratchFile("empty.so", {});
    ExpectRefused("/nonexistent/velmar.so", "cannot be read");
    ExpectRefused(::testing::TempDir(), "cannot be read");
    ExpectRefused(empty, "not a 64-bit little-endian ELF file");
    ExpectRefused(text, "not a 64-bit little-endian ELF file");
    // An ELF file without resources: the test program itself.
    ExpectRefused("/proc/self/exe", ".velmar_rsrc");
    EXPECT_EQ(StandInLoadModuleResources(nullptr), nullptr);
    EXPECT_EQ(StandInLoadModuleResources(""), nullptr);
}

TEST(ModuleFiles, TruncatedCopiesAreRefused) {
    const std::vector<uint8_t> module = ReadBytes(VELMAR_MODULE_PATH);
    ASSERT_GT(module.size(), 4096u);
    // The section headers sit at the end of the file: any cut loses them.
    const size_t lengths[] = {3, 4, 63, 64, 4096, module.size() / 2, module.size() - 1};
    for (const size_t length : lengths) {
        const std::vector<uint8_t> cut(module.begin(), module.begin() + static_cast<std::ptrdiff_t>(length));
        const std::string path = WriteScratchFile("cut.so", cut);
        EXPECT_EQ(StandInLoadModuleResources(path.c_str()), nullptr) << length << " bytes";
        EXPECT_STRNE(StandInLastLoadError(), "") << length << " bytes";
    }
}

TEST(ModuleFiles, DamagedResourcesAreRefused) {
    const std::vector<uint8_t> module = ReadBytes(VELMAR_MODULE_PATH);
    const size_t stream = ResourceStreamOffset(module);
    // The first record after the opening empty one (32 bytes): data size, header
    // size, type name, name, then the rest. A type name of 'A's as long as the
    // whole header has no terminator inside the header's fields.
    uint32_t headerSize = 0;
    std::memcpy(&headerSize, module.data() + stream + 32 + 4, sizeof headerSize);
    const struct {
        size_t at;
        std::vector<uint8_t> bytes;
    } damages[] = {
        {32 + 3, {0x7F}},                         // data size beyond the stream
        {32 + 7, {0x7F}},                         // header size beyond the stream
        {32 + 4, {0x08}},                         // header size too small for its fields
        {32 + 8, std::vector<uint8_t>(headerSize, 'A')},  // type name overruns the header's fields
    };
    for (const auto& damage : damages) {
        std::vector<uint8_t> copy = module;
        std::copy(damage.bytes.begin(), damage.bytes.end(),
                  copy.begin() + static_cast<std::ptrdiff_t>(stream + damage.at));
        const std::string path = WriteScratchFile("damaged.so", copy);
        ExpectRefused(path, "damaged resources");
    }
}

}  // namespace
