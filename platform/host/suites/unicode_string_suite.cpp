/*
 * Keeps plug-in strings as UTF-16 text in the host's string table and answers the Unicode string
 * suite's calls on them. NewUString, UStringText and IsUStringHandle are shared with other suites:
 * they create strings with NewUString and read them with UStringText, which turns a null or
 * unknown handle into an empty text. Most suite functions first check the handle with
 * IsUStringHandle, which lets null through as the empty string, then bound positions with
 * ClampRange and work on the std::u16string directly. Byte input and output pass through UTF-8
 * conversion.
 */
#include <algorithm>
#include <cstring>

#include "host/blocks.h"
#include "host/host.h"
#include "host/suites/installers.h"
#include "host/text.h"
#include "host/ustring.h"
#include "sdk/result_codes.h"

namespace host {

// The string table owns the new string from here on; the answered handle is how callers reach it
// until Dispose removes it.
HostUString NewUString(std::u16string text) {
    auto string = std::make_unique<UString>();
    string->text = std::move(text);
    return Host::Current().strings.Add<HostUString>(std::move(string));
}

// Null and unknown handles both read as the same static empty text, so callers can take a
// reference without checking; a reference to a real string's text lasts only until that string is
// disposed.
const std::u16string& UStringText(HostUString string) {
    static const std::u16string empty;
    const UString* found = string ? Host::Current().strings.Find(string) : nullptr;
    return found ? found->text : empty;
}

// Null counts as a valid handle, the empty string; only a non-null handle missing from the table
// is refused.
bool IsUStringHandle(HostUString string) { return !string || Host::Current().strings.Find(string); }

namespace {

// The range [pos, pos + count) of a text, with count -1 meaning the rest; false
// when it lies outside the text.
bool ClampRange(const std::u16string& text, int32_t pos, int32_t& count) {
    // Example: for a text of 5 units, pos 2 with count -1 gives count 3, and pos 2 with count 9 is
    // cut to 3 rather than refused; pos 5 is allowed and gives an empty range; pos 6 fails.
    const auto size = static_cast<int32_t>(text.size());
    if (pos < 0 || pos > size) return false;
    if (count < 0 || count > size - pos) count = size - pos;
    return true;
}

// Both accepted encodings are converted as UTF-8; any other value is refused.
bool IsKnownEncoding(int32_t encoding) { return encoding == kHostEncodingPlatform || encoding == kHostEncodingUtf8; }

HostErr FromBytes(const char* bytes, int32_t length, int32_t encoding, HostUString* string) {
    if (!string || (!bytes && length > 0)) return kHostErrBadParam;
    if (!IsKnownEncoding(encoding)) return kHostErrBadParam;
    // A negative length means a zero-terminated input measured with strlen; null bytes with a
    // length of 0 or less give an empty string, and invalid UTF-8 becomes U+FFFD rather than an
    // error.
    const size_t size = length < 0 ? (bytes ? std::strlen(bytes) : 0) : static_cast<size_t>(length);
    *string = NewUString(Utf8ToUtf16(std::string_view(bytes ? bytes : "", size)));
    return kHostOK;
}

HostErr FromUtf16(const HostUnit* units, int32_t length, HostUString* string) {
    if (!string) return kHostErrBadParam;
    std::u16string text;
    // Null units give an empty string whatever the length; a negative length reads up to the first
    // zero unit.
    if (units) text = length < 0 ? std::u16string(units) : std::u16string(units, static_cast<size_t>(length));
    *string = NewUString(std::move(text));
    return kHostOK;
}

HostErr Dispose(HostUString string) {
    // Answers kHostErrBadHandle when the table has nothing to remove for the handle, such as on a
    // second Dispose of it.
    return Host::Current().strings.Remove(string) ? kHostOK : kHostErrBadHandle;
}

HostErr Append(HostUString string, HostUString other) {
    UString* target = Host::Current().strings.Find(string);
    // The target must be a real string, while other may be null and then appends nothing.
    if (!target || !IsUStringHandle(other)) return kHostErrBadHandle;
    target->text += UStringText(other);
    return kHostOK;
}

HostErr Duplicate(HostUString other, HostUString* copy) {
    if (!copy) return kHostErrBadParam;
    // A null source gives a new empty string, not a null handle.
    if (!IsUStringHandle(other)) return kHostErrBadHandle;
    *copy = NewUString(UStringText(other));
    return kHostOK;
}

HostErr GetUnit(HostUString string, int32_t index, HostUnit* unit) {
    // A bad handle answers kHostErrBadParam here, where Append and Erase answer kHostErrBadHandle;
    // the index must lie in [0, length).
    if (!unit || !IsUStringHandle(string)) return kHostErrBadParam;
    const std::u16string& text = UStringText(string);
    if (index < 0 || index >= static_cast<int32_t>(text.size())) return kHostErrBadParam;
    *unit = text[static_cast<size_t>(index)];
    return kHostOK;
}

int32_t CompareSpan(HostUString string, int32_t pos, int32_t count, HostUString other, int32_t otherPos,
                    int32_t otherCount) {
    const std::u16string& a = UStringText(string);
    const std::u16string& b = UStringText(other);
    // Unknown handles compare as empty text. Example: "abcd" from 1 with count -1 against "bc"
    // compares "bcd" with "bc" and answers 1; a position outside either text answers -1, the same
    // as a smaller text.
    if (!ClampRange(a, pos, count) || !ClampRange(b, otherPos, otherCount)) return -1;
    const int c = std::u16string_view(a).substr(static_cast<size_t>(pos), static_cast<size_t>(count))
                      .compare(std::u16string_view(b).substr(static_cast<size_t>(otherPos),
                                                              static_cast<size_t>(otherCount)));
    // The three-way result of compare is narrowed to -1, 0 or 1.
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int32_t Length(HostUString string) { return static_cast<int32_t>(UStringText(string).size()); }

HostErr Erase(HostUString string, int32_t pos, int32_t count) {
    UString* target = Host::Current().strings.Find(string);
    if (!target) return kHostErrBadHandle;
    // Count is clamped as elsewhere, so count -1 erases to the end and pos equal to the length
    // erases nothing.
    if (!ClampRange(target->text, pos, count)) return kHostErrBadParam;
    target->text.erase(static_cast<size_t>(pos), static_cast<size_t>(count));
    return kHostOK;
}

HostErr Find(HostUString string, HostUString substring, int32_t start, int32_t* index) {
    if (!index || !IsUStringHandle(string) || !IsUStringHandle(substring)) return kHostErrBadParam;
    const std::u16string& text = UStringText(string);
    // Start may equal the length; an empty substring is found at start itself, and a miss answers
    // -1.
    if (start < 0 || start > static_cast<int32_t>(text.size())) return kHostErrBadParam;
    const size_t found = text.find(UStringText(substring), static_cast<size_t>(start));
    *index = found == std::u16string::npos ? -1 : static_cast<int32_t>(found);
    return kHostOK;
}

HostErr SubString(HostUString string, int32_t pos, int32_t count, HostUString* part, int32_t /*flag*/) {
    if (!part || !IsUStringHandle(string)) return kHostErrBadParam;
    const std::u16string& text = UStringText(string);
    // The flag is ignored; the part is a new handle in the string table.
    if (!ClampRange(text, pos, count)) return kHostErrBadParam;
    *part = NewUString(text.substr(static_cast<size_t>(pos), static_cast<size_t>(count)));
    return kHostOK;
}

int32_t GetUtf16(HostUString string, const HostUnit** units) {
    const std::u16string& text = UStringText(string);
    // The pointer reads the string's own storage and lasts only until the string changes or is
    // disposed; a null handle points at the shared empty text, and null units ask for the length
    // only.
    if (units) *units = text.c_str();
    return static_cast<int32_t>(text.size());
}

HostErr ToBytes(HostUString string, int32_t encoding, HostBlock* block, int32_t* size) {
    if (!block || !size || !IsUStringHandle(string) || !IsKnownEncoding(encoding)) return kHostErrBadParam;
    // The block holds the UTF-8 bytes plus a terminating zero, while size counts only the bytes;
    // unpaired surrogates become U+FFFD.
    const std::string bytes = Utf16ToUtf8(UStringText(string));
    void* memory = NewHostBlock(bytes.size() + 1);
    if (!memory) return kHostErrNoMemory;
    std::memcpy(memory, bytes.c_str(), bytes.size() + 1);
    *block = memory;
    *size = static_cast<int32_t>(bytes.size());
    return kHostOK;
}

}  // namespace

void Install(HostUnicodeStringSuite& table) {
    table.FromBytes = &FromBytes;
    table.FromUtf16 = &FromUtf16;
    table.Dispose = &Dispose;
    table.Append = &Append;
    table.Duplicate = &Duplicate;
    table.GetUnit = &GetUnit;
    // Compare and CompareSpan share one function, so both take the span arguments.
    table.Compare = &CompareSpan;
    table.CompareSpan = &CompareSpan;
    table.Length = &Length;
    table.Erase = &Erase;
    table.Find = &Find;
    table.SubString = &SubString;
    table.GetUtf16 = &GetUtf16;
    table.ToBytes = &ToBytes;
}

}  // namespace host
