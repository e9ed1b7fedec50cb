// The directory of a module's resources, parsed from the binary resource format
// that windres writes (.res): a sequence of DWORD-aligned records, each a header
// {data size, header size, type, name, data version, memory flags, language,
// version, characteristics} followed by the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "win32/windows.h"

namespace win32 {

// A resource's type or name: a 16-bit ordinal or a text.
struct ResourceKey {
    bool isOrdinal = true;
    WORD ordinal = 0;
    std::u16string text;
};

// One resource: where its data lies in the stream the directory was read from.
struct ResourceEntry {
    ResourceKey type;
    ResourceKey name;
    WORD language = 0;
    size_t offset = 0;
    size_t size = 0;
};

// Reads every record of the stream into `entries`, in stream order, leaving out
// the empty record that opens a .res file (type 0). Zero bytes after the last
// record are padding. A record that does not fit the stream, or whose header is
// malformed, makes the whole stream damaged: false, with the reason in `problem`.
bool ParseResourceStream(const uint8_t* data, size_t size, std::vector<ResourceEntry>* entries, std::string* problem);

// Whether a key matches a type or name as FindResourceW takes it: an ordinal made
// with MAKEINTRESOURCEW, or a text compared without regard to ASCII case; a text
// "#123" stands for the ordinal 123.
bool ResourceKeyMatches(const ResourceKey& key, LPCWSTR query);

}  // namespace win32
