// Conversions between UTF-16 (the resources' and the W functions' encoding) and
// UTF-8 (the code page of the stand-in's A functions).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace win32 {

// The number of UTF-16 units of `text` that fit in `limit` units without
// splitting a surrogate pair.
size_t Utf16PrefixLength(std::u16string_view text, size_t limit);

// Writes the longest prefix of `text` whose UTF-8 form fits in `capacity` bytes,
// whole characters only, and answers the number of bytes written (no
// terminator). An unpaired surrogate becomes U+FFFD.
size_t Utf16ToUtf8Prefix(std::u16string_view text, char* out, size_t capacity);

// UTF-8 as UTF-16; each invalid or truncated sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace win32
