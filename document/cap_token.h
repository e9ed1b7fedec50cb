// The line-cap token inside a path's name: an opening bracket, up to two
// digits, a comma, up to two digits, a closing bracket. The opening bracket is
// the head ('(' round, '<' sharp), the closing one the tail (')' round, '>'
// sharp); an end whose number is empty has no cap. Only the first token in a
// name counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "sdk/host_types.h"

// Cap shapes of one end of a line.
constexpr int32_t kCapRound = 0;
constexpr int32_t kCapSharp = 1;
constexpr int32_t kCapNone = 2;

// One end of a line: its cap shape and length (0 to 99).
struct CapEnd {
    int32_t shape = kCapNone;
    int32_t length = 0;

    bool operator==(const CapEnd&) const = default;
};

// The token's grammar (ECMAScript).
inline constexpr char kCapTokenPattern[] = "[<(]\\d{0,2},\\d{0,2}[)>]";
// Room for any formatted token with its terminator.
constexpr size_t kCapTokenBufferSize = 16;

// Where the first token of a name lies, in bytes: its opening bracket, its
// comma and its closing bracket.
struct CapTokenSpan {
    size_t open = 0;
    size_t comma = 0;
    size_t close = 0;
};

// The first token of the byte string; false when it holds none.
bool FindCapToken(const std::string& name, CapTokenSpan& span);
// Both ends without a cap, then the ends the first token of the name gives.
void ParseCapToken(const std::string& name, CapEnd& head, CapEnd& tail);
// Writes the NUL-terminated token of the ends; a null or capless end is written
// bare. Lengths are written modulo 100.
void FormatCapToken(char (&buffer)[kCapTokenBufferSize], const CapEnd* head, const CapEnd* tail);
// The custom name with its token edited for the given ends (null: not given);
// the rest of the name keeps its bytes. Both ends given without a cap are not
// handled here: that drops the whole name (WriteCapToken).
std::string EditCapToken(const std::string& name, const CapEnd* head, const CapEnd* tail);

// The caps of the art's name; both ends none for a default name, a name
// without a token or a name that cannot be read. Answers 0.
HostErr ReadCapToken(HostArt art, CapEnd& head, CapEnd& tail);
// Writes the ends into the art's name: a default name becomes the token when
// either end has a cap; a custom name with both ends given capless goes back to
// the default name; any other custom name has its token edited or the token
// appended. Answers the host's code of the rename, 0 when nothing changed.
HostErr WriteCapToken(HostArt art, const CapEnd* head, const CapEnd* tail);
