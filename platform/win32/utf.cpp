#include "win32/utf.h"

#include <cassert>

namespace win32 {

namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr char32_t kReplacement = 0xFFFD;

// The code point at `text[*pos]`, advancing past it.
char32_t NextCodePoint(std::u16string_view text, size_t* pos) {
    const char16_t unit = text[(*pos)++];
    if (IsHighSurrogate(unit) && *pos < text.size() && IsLowSurrogate(text[*pos])) {
        const char16_t low = text[(*pos)++];
        return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
    }
    if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) return kReplacement;
    return unit;
}

size_t EncodeUtf8(char32_t c, char* out) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

}  // namespace

size_t Utf16PrefixLength(std::u16string_view text, size_t limit) {
    if (text.size() <= limit) return text.size();
    if (limit > 0 && IsHighSurrogate(text[limit - 1]) && IsLowSurrogate(text[limit])) return limit - 1;
    return limit;
}

size_t Utf16ToUtf8Prefix(std::u16string_view text, char* out, size_t capacity) {
    assert(out || capacity == 0);
    size_t written = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        char encoded[4];
        const size_t length = EncodeUtf8(NextCodePoint(text, &pos), encoded);
        if (length > capacity - written) break;
        for (size_t i = 0; i < length; ++i) out[written++] = encoded[i];
    }
    return written;
}

}  // namespace win32
