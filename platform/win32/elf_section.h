// Reads one named section of an ELF file: how the stand-in finds the resources
// that the build embeds in the plug-in module.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace win32 {

enum class ElfSectionStatus {
    kFound,
    kCannotOpen,  // the file is missing or unreadable
    kNotElf,      // not a 64-bit little-endian ELF file
    kDamaged,     // an ELF file whose headers point outside the file
    kNoSection,   // no section of that name, or one without contents in the file
};

// A short English description of a status, for error messages.
const char* DescribeElfSectionStatus(ElfSectionStatus status);

// Copies the contents of the section called `name` of the file at `path` into
// `contents` (cleared unless the answer is kFound).
ElfSectionStatus ReadElfSection(const char* path, std::string_view name, std::vector<uint8_t>* contents);

}  // namespace win32
