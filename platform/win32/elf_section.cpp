/*
 * Locates one named section in a 64-bit little-endian ELF file and copies its bytes out, checking
 * every header offset against the file size before reading it. ReadElfSection opens the file
 * through InputFile, which reads only regular files and reads by absolute offset. ReadSection then
 * walks from the file header to the section header table, from there to the section-name table,
 * and finally compares each section's name until one matches. Each failure maps to one status, and
 * the caller's buffer is left empty unless the section is found.
 */
#include "win32/elf_section.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cstring>

#include "win32/byte_reader.h"

namespace win32 {

namespace {

// ELF64 layout: the file header and a section header are 64 bytes each.
constexpr size_t kFileHeaderSize = 64;
constexpr size_t kSectionHeaderSize = 64;
// The first four bytes of every ELF file.
constexpr uint8_t kMagic[4] = {0x7F, 'E', 'L', 'F'};
constexpr uint8_t kClass64 = 2;
constexpr uint8_t kLittleEndian = 1;
constexpr uint32_t kTypeNoBits = 8;            // a section that occupies no file space
constexpr uint16_t kIndexInSection0 = 0xFFFF;  // the real index is in section 0

// Holds only the fields this reader uses. DecodeSectionHeader takes them from fixed offsets in the
// 64-byte ELF64 section header and skips the rest.
struct SectionHeader {
    uint32_t name = 0;  // offset of the name in the section name table
    uint32_t type = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
    uint32_t link = 0;
};

SectionHeader DecodeSectionHeader(const uint8_t* p) {
    SectionHeader header;
    header.name = LoadLe32(p);
    header.type = LoadLe32(p + 4);
    header.offset = LoadLe64(p + 24);
    header.size = LoadLe64(p + 32);
    header.link = LoadLe32(p + 40);
    return header;
}

// A regular file opened for reading by offset.
class InputFile {
public:
    // A null path leaves fd_ at -1, so open is never called. Directories and devices may open but
    // still count as unreadable, because only S_ISREG sets regular_.
    explicit InputFile(const char* path) : fd_(path ? open(path, O_RDONLY | O_CLOEXEC) : -1) {
        struct stat info;
        if (fd_ >= 0 && fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) {
            size_ = static_cast<uint64_t>(info.st_size);
            regular_ = true;
        }
    }
    ~InputFile() {
        if (fd_ >= 0) close(fd_);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsReadable() const { return regular_; }
    uint64_t Size() const { return size_; }

    // Whether [offset, offset + length) lies inside the file.
    bool Holds(uint64_t offset, uint64_t length) const { return offset <= size_ && length <= size_ - offset; }

    // Reads exactly `length` bytes at `offset`; the range must lie inside the file.
    bool Read(uint64_t offset, size_t length, uint8_t* out) const {
        assert(Holds(offset, length));
        while (length > 0) {
            // pread may return fewer bytes than asked, so the loop advances and tries again. A
            // return of zero, such as a file that shrank after fstat, or an error ends the read
            // with false.
            const ssize_t got = pread(fd_, out, length, static_cast<off_t>(offset));
            if (got <= 0) return false;
            out += got;
            offset += static_cast<uint64_t>(got);
            length -= static_cast<size_t>(got);
        }
        return true;
    }

    // The range is checked before resizing, so a header claiming a huge size is rejected without
    // allocating.
    bool Read(uint64_t offset, uint64_t length, std::vector<uint8_t>* out) const {
        if (!Holds(offset, length)) return false;
        out->resize(static_cast<size_t>(length));
        return Read(offset, out->size(), out->data());
    }

private:
    int fd_;
    uint64_t size_ = 0;
    bool regular_ = false;
};

// The name at `offset` in the section name table, or an empty view when it does
// not end inside the table.
std::string_view NameAt(const std::vector<uint8_t>& names, uint32_t offset, bool* terminated) {
    *terminated = false;
    // An offset past the table, or a name with no zero byte before the table ends, gives an empty
    // view with terminated left false.
    if (offset >= names.size()) return {};
    const char* start = reinterpret_cast<const char*>(names.data()) + offset;
    const void* end = std::memchr(start, 0, names.size() - offset);
    if (!end) return {};
    *terminated = true;
    return std::string_view(start, static_cast<size_t>(static_cast<const char*>(end) - start));
}

ElfSectionStatus ReadSection(const InputFile& file, std::string_view name, std::vector<uint8_t>* contents) {
    uint8_t header[kFileHeaderSize];
    // A file shorter than the magic cannot be ELF. One with the magic but shorter than the file
    // header is damaged instead, which is why the header is read in two steps.
    if (file.Size() < sizeof kMagic) return ElfSectionStatus::kNotElf;
    if (!file.Read(0, sizeof kMagic, header)) return ElfSectionStatus::kCannotOpen;
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return ElfSectionStatus::kNotElf;
    if (file.Size() < kFileHeaderSize) return ElfSectionStatus::kDamaged;
    if (!file.Read(0, kFileHeaderSize, header)) return ElfSectionStatus::kCannotOpen;
    // Byte 4 is the class and byte 5 the data encoding. A 32-bit or big-endian file is reported as
    // not ELF rather than as damaged.
    if (header[4] != kClass64 || header[5] != kLittleEndian) return ElfSectionStatus::kNotElf;

    // In the ELF64 file header these are the section table offset (40), the entry size (58), the
    // entry count (60) and the name table index (62).
    const uint64_t tableOffset = LoadLe64(header + 40);
    const uint16_t entrySize = LoadLe16(header + 58);
    uint64_t count = LoadLe16(header + 60);
    uint32_t namesIndex = LoadLe16(header + 62);
    // A zero table offset means the file has no section headers at all.
    if (tableOffset == 0) return ElfSectionStatus::kNoSection;
    // Entries under 64 bytes could not hold the decoded fields. Larger ones are accepted, and the
    // reader steps over them by entrySize.
    if (entrySize < kSectionHeaderSize || !file.Holds(tableOffset, entrySize)) return ElfSectionStatus::kDamaged;

    // Files with very many sections keep the count and the name table's index in
    // section 0.
    uint8_t raw[kSectionHeaderSize];
    if (!file.Read(tableOffset, kSectionHeaderSize, raw)) return ElfSectionStatus::kCannotOpen;
    const SectionHeader first = DecodeSectionHeader(raw);
    if (count == 0) count = first.size;
    if (namesIndex == kIndexInSection0) namesIndex = first.link;
    // Bounds the count by what fits between the table and the end of the file. With 6400 bytes
    // left and 64-byte entries, at most 100 sections fit, so the table read below stays inside the
    // file. The name table index must also name an existing entry.
    if (count > (file.Size() - tableOffset) / entrySize || namesIndex >= count) return ElfSectionStatus::kDamaged;

    std::vector<uint8_t> table;
    if (!file.Read(tableOffset, count * entrySize, &table)) return ElfSectionStatus::kDamaged;
    const SectionHeader namesHeader = DecodeSectionHeader(table.data() + namesIndex * entrySize);
    std::vector<uint8_t> names;
    // A NOBITS name table has no bytes in the file to read.
    if (namesHeader.type == kTypeNoBits || !file.Read(namesHeader.offset, namesHeader.size, &names)) {
        return ElfSectionStatus::kDamaged;
    }

    for (uint64_t i = 0; i < count; ++i) {
        const SectionHeader section = DecodeSectionHeader(table.data() + i * entrySize);
        bool terminated = false;
        if (NameAt(names, section.name, &terminated) != name) continue;
        // A name cut off by the end of the table is skipped even when its visible part equals the
        // wanted name. This covers an empty wanted name matching the empty view.
        if (!terminated) continue;
        // The first section with the name decides the answer. A NOBITS match reports kNoSection
        // instead of reading bytes it does not have.
        if (section.type == kTypeNoBits) return ElfSectionStatus::kNoSection;
        if (!file.Read(section.offset, section.size, contents)) return ElfSectionStatus::kDamaged;
        return ElfSectionStatus::kFound;
    }
    return ElfSectionStatus::kNoSection;
}

}  // namespace

const char* DescribeElfSectionStatus(ElfSectionStatus status) {
    switch (status) {
        case ElfSectionStatus::kFound:
            return "found";
        case ElfSectionStatus::kCannotOpen:
            return "the file cannot be read";
        case ElfSectionStatus::kNotElf:
            return "not a 64-bit little-endian ELF file";
        case ElfSectionStatus::kDamaged:
            return "a damaged ELF file (its headers point outside the file)";
        case ElfSectionStatus::kNoSection:
            return "no such section in the file";
    }
    return "unknown status";
}

ElfSectionStatus ReadElfSection(const char* path, std::string_view name, std::vector<uint8_t>* contents) {
    assert(contents);
    contents->clear();
    const InputFile file(path);
    if (!file.IsReadable()) return ElfSectionStatus::kCannotOpen;
    const ElfSectionStatus status = ReadSection(file, name, contents);
    // Clears the buffer again, because a failing read may already have resized it.
    if (status != ElfSectionStatus::kFound) contents->clear();
    return status;
}

}  // namespace win32
