// Writes the smallest ELF file the stand-in's reader accepts: a 64-bit
// little-endian file with one named section, so that tests can hand the loader
// resource streams of their own making.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace win32_test {

struct TinyElf {
    std::string sectionName = ".velmar_rsrc";
    std::vector<uint8_t> contents;

    // Field offsets, for tests that damage the file.
    static constexpr size_t kSectionTableOffsetField = 40;
    static constexpr size_t kNameTableIndexField = 62;

    std::vector<uint8_t> Bytes() const {
        const std::string names = std::string(1, '\0') + sectionName + '\0' + ".shstrtab" + '\0';
        const size_t contentsOffset = 64;  // right after the file header
        const size_t namesOffset = contentsOffset + contents.size();
        const size_t tableOffset = (namesOffset + names.size() + 7) / 8 * 8;
        std::vector<uint8_t> file(tableOffset + 3 * 64, 0);  // the null section, then ours, then the names
        const uint8_t ident[] = {0x7F, 'E', 'L', 'F', 2, 1, 1};
        std::copy(std::begin(ident), std::end(ident), file.begin());
        std::copy(contents.begin(), contents.end(), file.begin() + static_cast<std::ptrdiff_t>(contentsOffset));
        std::copy(names.begin(), names.end(), file.begin() + static_cast<std::ptrdiff_t>(namesOffset));
        Put(&file, 16, 2, 3);   // a shared object
        Put(&file, 18, 2, 62);  // x86-64
        Put(&file, 20, 4, 1);
        Put(&file, kSectionTableOffsetField, 8, tableOffset);
        Put(&file, 52, 2, 64);
        Put(&file, 58, 2, 64);
        Put(&file, 60, 2, 3);
        Put(&file, kNameTableIndexField, 2, 2);
        PutSection(&file, tableOffset + 64, 1, 1, contentsOffset, contents.size());
        PutSection(&file, tableOffset + 128, static_cast<uint32_t>(sectionName.size() + 2), 3, namesOffset,
                   names.size());
        return file;
    }

private:
    static void Put(std::vector<uint8_t>* file, size_t at, int bytes, uint64_t value) {
        for (int i = 0; i < bytes; ++i) (*file)[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    }
    static void PutSection(std::vector<uint8_t>* file, size_t at, uint32_t name, uint32_t type, uint64_t offset,
                           uint64_t size) {
        Put(file, at, 4, name);
        Put(file, at + 4, 4, type);
        Put(file, at + 24, 8, offset);
        Put(file, at + 32, 8, size);
    }
};

}  // namespace win32_test
