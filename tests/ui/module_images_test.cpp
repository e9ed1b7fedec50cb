// The images a module carries for the host: the built module's panel icons,
// and tables that are missing, damaged or lack a row.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/module_images.h"
#include "win32/dialog_writer.h"
#include "win32/module_files.h"

namespace {

using win32_test::Ordinal;
using win32_test::Text;

TEST(ModuleImages, TheBuiltModuleCarriesBothPanelIcons) {
    // The module under test is loaded, and its image table is looked up by id.
    win32_test::ScopedModule module;
    ASSERT_NE(module.get(), nullptr);
    std::string file, problem;
    ASSERT_TRUE(host::ResolveModuleImage(module.get(), 16200, &file, &problem)) << problem;
    EXPECT_EQ(file, "DashIcon_N.png");
    ASSERT_TRUE(host::ResolveModuleImage(module.get(), 16201, &file, &problem)) << problem;
    EXPECT_EQ(file, "DashIcon_D.png");
    // Ids 16200 and 16201 map to the two panel icon files, and 16202 has no row, which yields its
    // own problem text.
    EXPECT_FALSE(host::ResolveModuleImage(module.get(), 16202, &file, &problem));
    EXPECT_EQ(problem, "the image table has no row for the id");
}

// Each word is copied in host byte order, then the tail is appended with its terminator and padded
// with zeros to a multiple of four; for example, four words plus "a.png" give 16 + 6 = 22 bytes,
// padded to 24.
std::vector<uint8_t> Words(std::initializer_list<uint32_t> words, const char* tail = "") {
    std::vector<uint8_t> bytes(words.size() * 4);
    size_t at = 0;
    for (uint32_t word : words) {
        std::memcpy(&bytes[at], &word, 4);
        at += 4;
    }
    bytes.insert(bytes.end(), tail, tail + std::strlen(tail) + 1);
    while (bytes.size() % 4) bytes.push_back(0);
    return bytes;
}

// The first eight bytes are the standard PNG signature, followed by two zero bytes.
const std::vector<uint8_t> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0};

struct TableCase {
    const char* name;
    std::vector<uint8_t> table;
    bool carriesFile;
    std::vector<uint8_t> file;
    const char* problem;  // null when the image resolves
};

// Runs the same resolution for each table case.
class DamagedTables : public testing::TestWithParam<TableCase> {};

TEST_P(DamagedTables, AreRefusedWithTheirReason) {
    win32_test::ResWriter res;
    res.Opening();
    // The table record is written only when a case has table bytes, and the PNG record only when
    // the case carries the file, so each absence can be tested.
    if (!GetParam().table.empty()) res.Record(Text(u"IDTOFILE"), Ordinal(1), 0, GetParam().table);
    if (GetParam().carriesFile) res.Record(Text(u"PNG"), Text(u"A.PNG"), 0, GetParam().file);
    win32_test::ScopedModule module(win32_test::ModuleWithResources(res, "images.so").c_str());
    ASSERT_NE(module.get(), nullptr);
    std::string file, problem;
    // Id 7 is resolved, and the Good case answers the name exactly as the table holds it, "a.png",
    // even though the resource is named A.PNG.
    const bool resolved = host::ResolveModuleImage(module.get(), 7, &file, &problem);
    if (!GetParam().problem) {
        EXPECT_TRUE(resolved) << problem;
        EXPECT_EQ(file, "a.png");
    } else {
        EXPECT_FALSE(resolved);
        EXPECT_EQ(problem, GetParam().problem);
    }
}

// Each damaged table differs from Good in a single word: the first word (2), the second and third
// (3 and 8), or the fourth (200 or 4).
INSTANTIATE_TEST_SUITE_P(
    Tables, DamagedTables,
    testing::Values(TableCase{"Good", Words({1, 1, 7, 6}, "a.png"), true, kPng, nullptr},
                    TableCase{"NoTable", {}, true, kPng, "the module has no image table"},
                    TableCase{"OtherVersion", Words({2, 1, 7, 6}, "a.png"), true, kPng,
                              "the image table has another format"},
                    TableCase{"RowsBeyondTheBytes", Words({1, 3, 8, 6}, "b.png"), true, kPng,
                              "the image table is damaged"},
                    TableCase{"NameLongerThanTheTable", Words({1, 1, 7, 200}, "a.png"), true, kPng,
                              "the image table is damaged"},
                    TableCase{"NameWithoutTerminator", Words({1, 1, 7, 4}, "a.png"), true, kPng,
                              "the image table is damaged"},
                    TableCase{"MissingFile", Words({1, 1, 7, 6}, "a.png"), false, {},
                              "the module carries no file a.png"},
                    TableCase{"NotAPng", Words({1, 1, 7, 6}, "a.png"), true, {'G', 'I', 'F', '8', '9', 'a', 0, 0},
                              "the file a.png is no PNG"}),
    [](const testing::TestParamInfo<TableCase>& param) { return std::string(param.param.name); });

}  // namespace
