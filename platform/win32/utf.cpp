/*
 * Converts text between UTF-16 and UTF-8 one code point at a time. NextCodePoint and
 * NextUtf8CodePoint each read one code point and advance a position; EncodeUtf8, or the surrogate
 * arithmetic in Utf8ToUtf16, writes it back out. Malformed input of either kind never stops a
 * conversion: it yields U+FFFD and the walk goes on. The prefix functions cut only at character
 * boundaries, so a fixed buffer never ends inside a surrogate pair or a UTF-8 sequence.
 */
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
    // The low unit is read only when one remains. A trailing high surrogate therefore falls
    // through to U+FFFD instead of reading past the end.
    if (IsHighSurrogate(unit) && *pos < text.size() && IsLowSurrogate(text[*pos])) {
        const char16_t low = text[(*pos)++];
        // The pair 0xD83D, 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
    }
    // A lone surrogate of either kind advances one unit and gives U+FFFD.
    if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) return kReplacement;
    return unit;
}

// Writes 1 to 4 bytes into `out`, which needs room for 4. For example, U+00E9 becomes 0xC3 0xA9:
// 0xC0 | (0xE9 >> 6), then 0x80 | (0xE9 & 0x3F).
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

// The code point of the UTF-8 sequence at `text[*pos]`, advancing past it; an
// invalid sequence gives U+FFFD and advances one byte.
char32_t NextUtf8CodePoint(std::string_view text, size_t* pos) {
    const auto lead = static_cast<unsigned char>(text[(*pos)++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t c = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
        return kReplacement;
    }
    // `*pos` moves past the continuation bytes only after every one of them has been checked.
    size_t at = *pos;
    for (int i = 0; i < extra; ++i, ++at) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return kReplacement;
        c = (c << 6) | (static_cast<unsigned char>(text[at]) & 0x3F);
    }
    *pos = at;
    // Overlong forms (below `least`), values past U+10FFFF and surrogate values are rejected, even
    // though the whole sequence has already been consumed.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
    return c;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string units;
    // Each UTF-8 byte yields at most one UTF-16 unit (a four-byte sequence yields two units), so
    // this reserve is never exceeded.
    units.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = NextUtf8CodePoint(text, &pos);
        if (c >= 0x10000) {
            // For 0x1F600: 0x1F600 - 0x10000 = 0xF600; its top ten bits 0x3D give 0xD83D, and its
            // low ten bits 0x200 give 0xDC00 + 0x200 = 0xDE00.
            units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
    }
    return units;
}

size_t Utf16PrefixLength(std::u16string_view text, size_t limit) {
    if (text.size() <= limit) return text.size();
    // With a pair at units 4 and 5 and a limit of 5, the answer is 4, so the pair is dropped whole
    // rather than split.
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
        // A character that does not fit ends the prefix. Since `written` never exceeds `capacity`,
        // the subtraction cannot wrap. With capacity 2, a 1-byte character followed by a 2-byte
        // one writes only the first.
        if (length > capacity - written) break;
        for (size_t i = 0; i < length; ++i) out[written++] = encoded[i];
    }
    return written;
}

}  // namespace win32
