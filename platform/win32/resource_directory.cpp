/*
 * Parses a windres-style resource stream into ResourceEntry records and matches keys against
 * FindResourceW queries. ParseRecords walks the stream one record at a time: it checks the two
 * leading sizes, reads the type and name keys inside the header, moves to the DWORD-aligned tail
 * for the language, then steps to the DWORD boundary after the data. ParseResourceStream wraps it
 * so that a failure leaves the entry list empty. ResourceKeyMatches handles integer resources,
 * "#digits" texts and names folded to upper case in ASCII only.
 */
#include "win32/resource_directory.h"

#include <cassert>

#include "win32/byte_reader.h"

namespace win32 {

namespace {

// A key whose first 16-bit unit is this mark is an ordinal held in the next unit; any other key is
// a NUL-terminated UTF-16 text. The smallest header is 8 + 4 + 4 + 16 = 32 bytes.
constexpr WORD kOrdinalMark = 0xFFFF;
// Data version, memory flags, language, version and characteristics.
constexpr size_t kHeaderTailSize = 16;
// Data size and header size.
constexpr size_t kHeaderLeadSize = 8;
// A header whose type and name are both ordinals.
constexpr size_t kSmallestHeaderSize = kHeaderLeadSize + 4 + 4 + kHeaderTailSize;

// Reads a type or name at `*pos`, which must end at or before `end`.
bool ReadKey(const uint8_t* data, size_t* pos, size_t end, ResourceKey* key) {
    // Every check subtracts from end instead of adding to *pos, so it cannot wrap; *pos is at most
    // end on entry.
    if (end - *pos < 2) return false;
    if (LoadLe16(data + *pos) == kOrdinalMark) {
        if (end - *pos < 4) return false;
        key->isOrdinal = true;
        key->ordinal = LoadLe16(data + *pos + 2);
        *pos += 4;
        return true;
    }
    key->isOrdinal = false;
    key->text.clear();
    // A text with no zero unit before the header's end is malformed.
    for (;;) {
        if (end - *pos < 2) return false;
        const char16_t unit = LoadLe16(data + *pos);
        *pos += 2;
        if (unit == 0) return true;
        key->text.push_back(unit);
    }
}

bool AllZero(const uint8_t* data, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        if (data[i] != 0) return false;
    }
    return true;
}

bool Fail(std::string* problem, const std::string& reason, size_t offset) {
    if (problem) *problem = reason + " (record at byte " + std::to_string(offset) + ")";
    return false;
}

char16_t FoldAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// "#123" as the ordinal 123; false for any other text.
bool ParseOrdinalText(LPCWSTR text, WORD* ordinal) {
    // "#" alone is not an ordinal; the check after each digit stops past 65535, so "#65536" or a
    // long run of digits fails instead of wrapping.
    if (text[0] != u'#' || text[1] == 0) return false;
    uint32_t value = 0;
    for (LPCWSTR p = text + 1; *p; ++p) {
        if (*p < u'0' || *p > u'9') return false;
        value = value * 10 + static_cast<uint32_t>(*p - u'0');
        if (value > 0xFFFF) return false;
    }
    *ordinal = static_cast<WORD>(value);
    return true;
}

bool ParseRecords(const uint8_t* data, size_t size, std::vector<ResourceEntry>* entries, std::string* problem) {
    size_t pos = 0;
    while (pos < size) {
        const size_t left = size - pos;
        // Fewer than 8 bytes left, or a record whose data and header sizes are both zero, ends the
        // walk; this is allowed only when every remaining byte is zero.
        if (left < kHeaderLeadSize || (LoadLe32(data + pos) == 0 && LoadLe32(data + pos + 4) == 0)) {
            if (AllZero(data, pos, size)) break;  // padding after the last record
            return Fail(problem, "a truncated resource header", pos);
        }
        const size_t dataSize = LoadLe32(data + pos);
        const size_t headerSize = LoadLe32(data + pos + 4);
        // The header must hold at least the 32-byte minimum and fit in what is left of the stream.
        if (headerSize < kSmallestHeaderSize || headerSize > left) {
            return Fail(problem, "a resource header size out of range", pos);
        }
        // Tested as a difference so that a huge data size cannot wrap the offsets.
        if (dataSize > left - headerSize) return Fail(problem, "resource data beyond the end of the stream", pos);

        const size_t headerEnd = pos + headerSize;
        size_t field = pos + kHeaderLeadSize;
        ResourceEntry entry;
        if (!ReadKey(data, &field, headerEnd, &entry.type) || !ReadKey(data, &field, headerEnd, &entry.name)) {
            return Fail(problem, "a resource type or name that overruns its header", pos);
        }
        field = AlignToDword(field);
        if (field > headerEnd || headerEnd - field < kHeaderTailSize) {
            return Fail(problem, "a resource header too short for its fields", pos);
        }
        // The language is the 16-bit field 6 bytes into the tail, after the 4-byte data version
        // and 2-byte memory flags.
        entry.language = LoadLe16(data + field + 6);
        entry.offset = headerEnd;
        entry.size = dataSize;
        // A type-0 record, such as the one opening a .res file, is checked like any other but not
        // kept.
        if (!(entry.type.isOrdinal && entry.type.ordinal == 0)) entries->push_back(std::move(entry));

        // Example: headerEnd 32 with 5 data bytes ends at 37, so the next record is sought at 40;
        // an offset past the stream clamps to size and ends the loop.
        const size_t next = AlignToDword(headerEnd + dataSize);
        pos = next < size ? next : size;
    }
    return true;
}

}  // namespace

bool ParseResourceStream(const uint8_t* data, size_t size, std::vector<ResourceEntry>* entries, std::string* problem) {
    assert(entries);
    // A null stream is accepted only when it is empty.
    assert(data || size == 0);
    entries->clear();
    if (ParseRecords(data, size, entries, problem)) return true;
    entries->clear();
    return false;
}

bool ResourceKeyMatches(const ResourceKey& key, LPCWSTR query) {
    if (!query) return false;
    WORD ordinal = 0;
    // An integer resource compares only its low 16 bits, and only against ordinal keys.
    if (IS_INTRESOURCE(query)) {
        ordinal = static_cast<WORD>(reinterpret_cast<uintptr_t>(query));
        return key.isOrdinal && key.ordinal == ordinal;
    }
    // Tried before the text comparison, so "#123" matches the ordinal 123 and never a key stored
    // as the text "#123".
    if (ParseOrdinalText(query, &ordinal)) return key.isOrdinal && key.ordinal == ordinal;
    if (key.isOrdinal) return false;
    size_t i = 0;
    // Folding covers ASCII letters only, so "dialog" matches "DIALOG" but other letters must match
    // exactly; the final test rejects a key longer than the query.
    for (; query[i]; ++i) {
        if (i >= key.text.size() || FoldAscii(query[i]) != FoldAscii(key.text[i])) return false;
    }
    return i == key.text.size();
}

}  // namespace win32
