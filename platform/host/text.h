// UTF-8 and UTF-16 conversions for host strings and names.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Invalid sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace host
