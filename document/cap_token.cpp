/*
 * Finds, reads, builds and rewrites the line-cap token in an art's name. FindCapToken locates the
 * first match of the pattern and its comma. ParseCapToken and EditCapToken work from that span,
 * and FormatCapToken builds a fresh token from two ends. ReadCapToken and WriteCapToken go through
 * the host's name calls, which treat a default name differently from a custom one.
 */
#include "document/cap_token.h"

#include <cassert>
#include <cstdio>
#include <regex>

#include "document/art_name.h"
#include "document/name_tags.h"

namespace {

bool HasCap(const CapEnd* end) { return end && end->shape != kCapNone; }

// The decimal value of the digits in [first, last).
int32_t DigitsValue(const std::string& text, size_t first, size_t last) {
    int32_t value = 0;
    // No digits give 0; the pattern allows at most two, so "12" gives 12 and the value stays below
    // 100.
    for (size_t i = first; i < last; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

std::string FormattedToken(const CapEnd* head, const CapEnd* tail) {
    char buffer[kCapTokenBufferSize];
    FormatCapToken(buffer, head, tail);
    return buffer;
}

}  // namespace

bool FindCapToken(const std::string& name, CapTokenSpan& span) {
    // Compiled once, on the first call, and shared by every later call.
    static const std::regex token(kCapTokenPattern, std::regex::ECMAScript);
    std::smatch match;
    if (!std::regex_search(name, match, token)) return false;
    span.open = static_cast<size_t>(match.position(0));
    span.close = span.open + static_cast<size_t>(match.length(0)) - 1;
    // The match starts at the bracket and holds exactly one comma, so the first comma from there
    // is the token's own.
    span.comma = name.find(',', span.open);
    assert(span.comma > span.open && span.comma < span.close);
    return true;
}

void ParseCapToken(const std::string& name, CapEnd& head, CapEnd& tail) {
    head = CapEnd{};
    tail = CapEnd{};
    CapTokenSpan span;
    if (!FindCapToken(name, span)) return;
    // The count of head digits: "<5,3)" gives a sharp head of 5 and a round tail of 3, while
    // "(12,>" gives a round head of 12 and no tail cap.
    if (span.comma - span.open - 1 > 0)
        head = CapEnd{name[span.open] == '(' ? kCapRound : kCapSharp, DigitsValue(name, span.open + 1, span.comma)};
    if (span.close - span.comma - 1 > 0)
        tail = CapEnd{name[span.close] == ')' ? kCapRound : kCapSharp, DigitsValue(name, span.comma + 1, span.close)};
}

void FormatCapToken(char (&buffer)[kCapTokenBufferSize], const CapEnd* head, const CapEnd* tail) {
    // At most "<-99,-99>": the lengths keep their sign modulo 100.
    char headPart[8] = "(";
    char tailPart[8] = ")";
    if (HasCap(head))
        std::snprintf(headPart, sizeof headPart, "%c%d", head->shape == kCapRound ? '(' : '<', head->length % 100);
    if (HasCap(tail))
        std::snprintf(tailPart, sizeof tailPart, "%d%c", tail->length % 100, tail->shape == kCapRound ? ')' : '>');
    std::snprintf(buffer, kCapTokenBufferSize, "%s,%s", headPart, tailPart);
}

std::string EditCapToken(const std::string& name, const CapEnd* head, const CapEnd* tail) {
    CapTokenSpan span;
    // A name without a token gets the new token appended at its end.
    if (!FindCapToken(name, span)) return name + FormattedToken(head, tail);
    std::string edited = name;
    if (HasCap(head) || HasCap(tail)) {
        // An end not given is written without a cap.
        edited.replace(span.open, span.close - span.open + 1, FormattedToken(head, tail));
    } else if (head) {
        // Only the head is given, without a cap: its bracket and digits become a bare "(" and the
        // tail is kept, so "a<12,3)" becomes "a(,3)".
        edited.replace(span.open, span.comma - span.open, "(");
    } else if (tail) {
        // Only the tail is given, without a cap: "a<12,3)" becomes "a<12,)".
        edited.replace(span.comma + 1, span.close - span.comma, ")");
    }
    return edited;
}

HostErr ReadCapToken(HostArt art, CapEnd& head, CapEnd& tail) {
    head = CapEnd{};
    tail = CapEnd{};
    std::string name;
    int32_t isDefault = 1;
    // A default or unreadable name leaves both ends without a cap, and 0 is answered either way.
    if (ReadArtName(art, name, isDefault) != 0 || isDefault) return 0;
    ParseCapToken(name, head, tail);
    return 0;
}

HostErr WriteCapToken(HostArt art, const CapEnd* head, const CapEnd* tail) {
    std::string name;
    int32_t isDefault = 1;
    if (HostErr err = ReadArtName(art, name, isDefault)) return err;
    // A default name with no cap to write is left as it is.
    if (isDefault) return HasCap(head) || HasCap(tail) ? WriteArtName(art, FormattedToken(head, tail)) : 0;
    if (head && tail && !HasCap(head) && !HasCap(tail)) return ResetArtName(art);
    const std::string edited = EditCapToken(name, head, tail);
    // The art is renamed only when the name actually changes.
    return edited == name ? 0 : WriteArtName(art, edited);
}
