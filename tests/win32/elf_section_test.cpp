// The ELF section reader on small hand-made files.
#include "win32/elf_section.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module_files.h"
#include "tiny_elf.h"

namespace {

using win32::ElfSectionStatus;
using win32::ReadElfSection;
using win32_test::TinyElf;
using win32_test::WriteScratchFile;

// Writes the bytes to a scratch file under the same name on every call and always asks for the
// same section name, so each case varies only the bytes.
ElfSectionStatus ReadFrom(const std::vector<uint8_t>& file, std::vector<uint8_t>* contents) {
    const std::string path = WriteScratchFile("tiny.elf", file);
    return ReadElfSection(path.c_str(), ".velmar_rsrc", contents);
}

TEST(ElfSection, FindsTheSectionByName) {
    TinyElf elf;
    elf.contents = {1, 2, 3, 4, 5};
    std::vector<uint8_t> contents;
    EXPECT_EQ(ReadFrom(elf.Bytes(), &contents), ElfSectionStatus::kFound);
    EXPECT_EQ(contents, elf.contents);

    elf.sectionName = ".velmar_rsrc2";  // a longer name is another section
    EXPECT_EQ(ReadFrom(elf.Bytes(), &contents), ElfSectionStatus::kNoSection);
    // The earlier successful read had filled contents, so a miss must empty the vector rather than
    // keep the old bytes.
    EXPECT_TRUE(contents.empty());
}

TEST(ElfSection, DamagedHeadersAreReported) {
    TinyElf elf;
    elf.contents = {1, 2, 3, 4};
    const std::vector<uint8_t> good = elf.Bytes();
    // The three 64-byte section headers sit at the end of the file. Header 1, at table + 64, is
    // the section being looked for. The added 0, 4, 24 and 32 are its ELF64 name, type, offset and
    // size fields.
    const size_t table = good.size() - 3 * 64;
    // Each case changes one byte. Writing 0x10 into byte 3 of a little-endian field makes the
    // value at least 0x10000000, far past the end of this small file. Type 8 is SHT_NOBITS, a
    // section that takes no file space. Byte 58 is the ELF64 section-header entry size field.
    const struct {
        const char* what;
        size_t at;
        uint8_t value;
        ElfSectionStatus expected;
    } damages[] = {
        {"32-bit class", 4, 1, ElfSectionStatus::kNotElf},
        {"big-endian data", 5, 2, ElfSectionStatus::kNotElf},
        {"section table beyond the file", TinyElf::kSectionTableOffsetField + 3, 0x10, ElfSectionStatus::kDamaged},
        {"name table index out of range", TinyElf::kNameTableIndexField, 3, ElfSectionStatus::kDamaged},
        {"contents beyond the file", table + 64 + 24 + 4, 0x10, ElfSectionStatus::kDamaged},
        {"contents longer than the file", table + 64 + 32 + 4, 0x10, ElfSectionStatus::kDamaged},
        {"name offset beyond the name table", table + 64 + 3, 0x10, ElfSectionStatus::kNoSection},
        {"section of no file space", table + 64 + 4, 8, ElfSectionStatus::kNoSection},
        {"section headers smaller than 64 bytes", 58, 32, ElfSectionStatus::kDamaged},
    };
    // Each damage is applied to a fresh copy of the good file, so the cases never add up. Every
    // failure, damaged or merely not found, must leave contents empty.
    for (const auto& damage : damages) {
        std::vector<uint8_t> file = good;
        file[damage.at] = damage.value;
        std::vector<uint8_t> contents;
        EXPECT_EQ(ReadFrom(file, &contents), damage.expected) << damage.what;
        EXPECT_TRUE(contents.empty()) << damage.what;
    }
}

TEST(ElfSection, FilesWithoutSectionsHaveNoSection) {
    TinyElf elf;
    std::vector<uint8_t> file = elf.Bytes();
    // Zeroing all eight bytes of the 64-bit section table offset means the file has no section
    // table, which reads as no section rather than as damage.
    for (size_t i = 0; i < 8; ++i) file[TinyElf::kSectionTableOffsetField + i] = 0;
    std::vector<uint8_t> contents;
    EXPECT_EQ(ReadFrom(file, &contents), ElfSectionStatus::kNoSection);
}

}  // namespace
