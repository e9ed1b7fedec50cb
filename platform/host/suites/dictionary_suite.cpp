/*
 * Dictionary handles are DictionaryRef records in the host's dictionaries table, resolved again
 * through the open document on every call. A ref without art stands for the document's dictionary
 * and is not counted; a ref with art is shared per art and counted. Keys are interned strings
 * whose addresses are the key handles. Each getter and setter resolves both handles first, then
 * reads or writes one typed DictValue entry.
 */
#include <algorithm>
#include <cstring>

#include "host/byte_copy.h"
#include "host/dictionary_ref.h"
#include "host/host.h"
#include "host/model/dictionary.h"
#include "host/suites/document_access.h"
#include "host/suites/installers.h"
#include "sdk/result_codes.h"

namespace host {

// An art that already has a ref gets it back with one more reference, so this function never makes
// two refs for one art; otherwise a new ref starts at one. Each acquire needs one
// ReleaseDictionary.
HostDictionary AcquireArtDictionary(HostArt art) {
    Host& host = Host::Current();
    DictionaryRef* found = nullptr;
    HostDictionary handle = nullptr;
    host.dictionaries.ForEach([&](const DictionaryRef& ref) {
        // The !found test keeps the first match; the cast is needed because ForEach hands out
        // const refs.
        if (ref.art == art && !found) found = const_cast<DictionaryRef*>(&ref);
    });
    if (found) {
        ++found->references;
        return reinterpret_cast<HostDictionary>(found);
    }
    auto ref = std::make_unique<DictionaryRef>();
    ref->art = art;
    ref->references = 1;
    handle = host.dictionaries.Add<HostDictionary>(std::move(ref));
    return handle;
}

HostDictionary DocumentDictionaryHandle() {
    Host& host = Host::Current();
    // The ref is made on first use and has no art, so ReleaseDictionary never removes it.
    if (!host.documentDictionary) host.documentDictionary = host.dictionaries.Add<HostDictionary>(std::make_unique<DictionaryRef>());
    return host.documentDictionary;
}

// Resolving on each call means a ref whose art is no longer in the open document answers null,
// which callers report as a bad handle.
Dictionary* ResolveDictionary(HostDictionary handle) {
    const DictionaryRef* ref = Host::Current().dictionaries.Find(handle);
    if (!ref) return nullptr;
    Document* document = OpenDocumentOrNull();
    if (!document) return nullptr;
    // A ref with null art means the document's own dictionary.
    if (!ref->art) return &document->Dict();
    Art* art = document->FindArt(ref->art);
    return art ? &art->Dict() : nullptr;
}

// A key is accepted only when its address is one of the interned strings; addresses are compared,
// never text, so a pointer not answered by InternDictKey gives null.
const std::string* ResolveDictKey(HostDictKey key) {
    const auto& keys = Host::Current().dictionaryKeys;
    const auto* name = reinterpret_cast<const std::string*>(key);
    for (const std::string& k : keys)
        if (&k == name) return name;
    return nullptr;
}

// Inserting a name already present answers the existing element, so equal names always give the
// same key handle, and set elements keep their addresses while they are in the set.
HostDictKey InternDictKey(const char* name) {
    auto [it, inserted] = Host::Current().dictionaryKeys.insert(name);
    (void)inserted;
    return reinterpret_cast<HostDictKey>(const_cast<std::string*>(&*it));
}

namespace {

// The dictionary and key name of a call, or an error code.
struct Target {
    Dictionary* dictionary = nullptr;
    const std::string* key = nullptr;
    HostErr error = kHostOK;
};

// Both lookups always run, and a failure of either gives kHostErrBadHandle.
Target Resolve(HostDictionary dictionary, HostDictKey key) {
    Target target;
    target.dictionary = ResolveDictionary(dictionary);
    target.key = ResolveDictKey(key);
    if (!target.dictionary || !target.key) target.error = kHostErrBadHandle;
    return target;
}

template <class T, class Out>
HostErr GetValue(HostDictionary dictionary, HostDictKey key, Out* out) {
    if (!out) return kHostErrBadParam;
    Target t = Resolve(dictionary, key);
    if (t.error) return t.error;
    const DictValue* value = t.dictionary->Find(*t.key);
    if (!value) return kHostErrNotFound;
    const T* typed = std::get_if<T>(value);
    if (!typed) return kHostErrWrongType;
    *out = static_cast<Out>(*typed);
    return kHostOK;
}

template <class T>
HostErr SetValue(HostDictionary dictionary, HostDictKey key, T value) {
    Target t = Resolve(dictionary, key);
    if (t.error) return t.error;
    t.dictionary->Set(*t.key, DictValue(std::move(value)));
    return kHostOK;
}

HostErr ReleaseDictionary(HostDictionary dictionary) {
    Host& host = Host::Current();
    DictionaryRef* ref = host.dictionaries.Find(dictionary);
    if (!ref) return kHostErrBadHandle;
    if (!ref->art) return kHostOK;  // the document's dictionary is not counted
    // When the last reference goes, the ref leaves the table, and later calls with that handle
    // fail as bad handles.
    if (--ref->references <= 0) host.dictionaries.Remove(dictionary);
    return kHostOK;
}

// A null name gives a null key, which ResolveDictKey then refuses in every other function.
HostDictKey MakeKey(const char* name) { return name ? InternDictKey(name) : nullptr; }

int32_t HasEntry(HostDictionary dictionary, HostDictKey key) {
    Target t = Resolve(dictionary, key);
    // A bad handle and a missing entry both answer 0.
    return !t.error && t.dictionary->Has(*t.key) ? 1 : 0;
}

HostErr DeleteEntry(HostDictionary dictionary, HostDictKey key) {
    Target t = Resolve(dictionary, key);
    if (t.error) return t.error;
    return t.dictionary->Erase(*t.key) ? kHostOK : kHostErrNotFound;
}

HostErr GetBoolean(HostDictionary d, HostDictKey k, int32_t* value) { return GetValue<bool>(d, k, value); }
HostErr SetBoolean(HostDictionary d, HostDictKey k, int32_t value) { return SetValue(d, k, value != 0); }
HostErr GetInteger(HostDictionary d, HostDictKey k, int32_t* value) { return GetValue<int32_t>(d, k, value); }
HostErr SetInteger(HostDictionary d, HostDictKey k, int32_t value) { return SetValue(d, k, value); }
// Pointers are stored as int64_t, so a value set by SetPointer reads back through GetPointer but
// gives kHostErrWrongType through GetInteger.
HostErr GetPointer(HostDictionary d, HostDictKey k, uintptr_t* value) { return GetValue<int64_t>(d, k, value); }
HostErr SetPointer(HostDictionary d, HostDictKey k, uintptr_t value) {
    return SetValue(d, k, static_cast<int64_t>(value));
}
HostErr GetReal(HostDictionary d, HostDictKey k, double* value) { return GetValue<double>(d, k, value); }
HostErr SetReal(HostDictionary d, HostDictKey k, double value) { return SetValue(d, k, value); }

HostErr GetString(HostDictionary dictionary, HostDictKey key, char* buffer, int32_t capacity) {
    if (!buffer || capacity <= 0) return kHostErrBadParam;
    Target t = Resolve(dictionary, key);
    if (t.error) return t.error;
    const std::string* text = t.dictionary->Get<std::string>(*t.key);
    // Get answers null for both a missing key and another type; Has tells the two apart.
    if (!text) return t.dictionary->Has(*t.key) ? kHostErrWrongType : kHostErrNotFound;
    // Cut at capacity - 1 bytes, never inside a UTF-8 sequence.
    size_t length = std::min(text->size(), static_cast<size_t>(capacity - 1));
    // With a 5-byte text whose byte 3 is a continuation byte and capacity 4, length starts at 3,
    // steps back to 2, and 2 bytes plus the terminator are written. When the whole text fits,
    // length equals the size and nothing steps back.
    while (length > 0 && length < text->size() && (static_cast<unsigned char>((*text)[length]) & 0xC0) == 0x80)
        --length;
    std::memcpy(buffer, text->data(), length);
    buffer[length] = '\0';
    return kHostOK;
}

HostErr SetString(HostDictionary dictionary, HostDictKey key, const char* value) {
    if (!value) return kHostErrBadParam;
    return SetValue(dictionary, key, std::string(value));
}

HostErr GetBinary(HostDictionary dictionary, HostDictKey key, void* buffer, int32_t* size) {
    // *size is the buffer's capacity going in and the entry's full size coming out, so a null
    // buffer asks only for the size, and a short buffer gets a cut copy while still learning the
    // full size.
    if (!size || *size < 0) return kHostErrBadParam;
    Target t = Resolve(dictionary, key);
    if (t.error) return t.error;
    const Bytes* bytes = t.dictionary->Get<Bytes>(*t.key);
    if (!bytes) return t.dictionary->Has(*t.key) ? kHostErrWrongType : kHostErrNotFound;
    // An empty entry has no bytes to copy (nor a pointer to them).
    if (buffer) CopyBytes(buffer, bytes->data(), std::min(bytes->size(), static_cast<size_t>(*size)));
    *size = static_cast<int32_t>(bytes->size());
    return kHostOK;
}

HostErr SetBinary(HostDictionary dictionary, HostDictKey key, const void* data, int32_t size) {
    // Null data is accepted only with size 0, which stores an empty entry.
    if (size < 0 || (!data && size > 0)) return kHostErrBadParam;
    const auto* begin = static_cast<const uint8_t*>(data);
    return SetValue(dictionary, key, Bytes(begin, begin + size));
}

}  // namespace

// Guarded only wraps functions answering HostErr, so MakeKey and HasEntry are installed directly.
void Install(HostDictionarySuite& table) {
    table.ReleaseDictionary = &Guarded<&ReleaseDictionary>::Call;
    table.MakeKey = &MakeKey;
    table.HasEntry = &HasEntry;
    table.DeleteEntry = &Guarded<&DeleteEntry>::Call;
    table.GetBoolean = &Guarded<&GetBoolean>::Call;
    table.SetBoolean = &Guarded<&SetBoolean>::Call;
    table.GetInteger = &Guarded<&GetInteger>::Call;
    table.SetInteger = &Guarded<&SetInteger>::Call;
    table.GetPointer = &Guarded<&GetPointer>::Call;
    table.SetPointer = &Guarded<&SetPointer>::Call;
    table.GetReal = &Guarded<&GetReal>::Call;
    table.SetReal = &Guarded<&SetReal>::Call;
    table.GetString = &Guarded<&GetString>::Call;
    table.SetString = &Guarded<&SetString>::Call;
    table.GetBinary = &Guarded<&GetBinary>::Call;
    table.SetBinary = &Guarded<&SetBinary>::Call;
}

}  // namespace host
