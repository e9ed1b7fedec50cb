// Dictionary handles: what a HostDictionary names. The art's dictionary is found
// again through the art's handle on every call, so a handle kept past the art's
// disposal answers an error instead of touching freed memory.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "sdk/host_types.h"

namespace host {

class Dictionary;

struct DictionaryRef {
    HostArt art = nullptr;      // null: the open document's dictionary
    int32_t references = 0;     // counted references of an art's dictionary
};

// A counted reference to an art's dictionary (AI Art Suite function 32).
HostDictionary AcquireArtDictionary(HostArt art);
// The open document's dictionary; not counted, never released by callers.
HostDictionary DocumentDictionaryHandle();
// The dictionary behind a handle, or null when the handle, its art or the
// document is gone.
Dictionary* ResolveDictionary(HostDictionary handle);
// The key name behind a key handle, or null when the key is unknown.
const std::string* ResolveDictKey(HostDictKey key);
// The interned key of a name.
HostDictKey InternDictKey(const char* name);

}  // namespace host
