// AI Unicode String Suite: host strings of UTF-16 units. A null handle is the
// empty string.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostUnicodeStringSuite = "AI Unicode String Suite";
constexpr int32_t kHostUnicodeStringSuiteVersion = 9;

// Encoding codes of byte strings; both mean UTF-8 on this host.
enum HostEncoding : int32_t {
    kHostEncodingPlatform = 0,
    kHostEncodingUtf8 = 1,
};

struct HostUnicodeStringSuite {
    // 0: a new string from bytes in an encoding.
    HostErr (*FromBytes)(const char* bytes, int32_t length, int32_t encoding, HostUString* string);
    // 1: a new string from UTF-16 units; a length of -1 counts up to the NUL.
    HostErr (*FromUtf16)(const HostUnit* units, int32_t length, HostUString* string);
    HostSlot reserved2;
    // 3: releases a string.
    HostErr (*Dispose)(HostUString string);
    // 4: appends other to the string.
    HostErr (*Append)(HostUString string, HostUString other);
    HostSlot reserved5_6[2];
    // 7: a new string holding a copy.
    HostErr (*Duplicate)(HostUString other, HostUString* copy);
    // 8: the unit at an index.
    HostErr (*GetUnit)(HostUString string, int32_t index, HostUnit* unit);
    HostSlot reserved9;
    // 10: compares two ranges; answers <0, 0 or >0 directly.
    int32_t (*Compare)(HostUString string, int32_t pos, int32_t count, HostUString other, int32_t otherPos,
                       int32_t otherCount);
    HostSlot reserved11_12[2];
    // 13: compares two spans; a count of -1 means the rest of the string.
    int32_t (*CompareSpan)(HostUString string, int32_t pos, int32_t count, HostUString other,
                           int32_t otherPos, int32_t otherCount);
    HostSlot reserved14_15[2];
    // 16: the length in UTF-16 units, answered directly.
    int32_t (*Length)(HostUString string);
    HostSlot reserved17;
    // 18: removes count units at pos.
    HostErr (*Erase)(HostUString string, int32_t pos, int32_t count);
    HostSlot reserved19;
    // 20: the index of the first occurrence at or after start; -1 when absent.
    HostErr (*Find)(HostUString string, HostUString substring, int32_t start, int32_t* index);
    HostSlot reserved21_32[12];
    // 33: a new string of count units from pos; the flag is 1.
    HostErr (*SubString)(HostUString string, int32_t pos, int32_t count, HostUString* part, int32_t flag);
    HostSlot reserved34_35[2];
    // 36: points at the string's units and answers their count.
    int32_t (*GetUtf16)(HostUString string, const HostUnit** units);
    // 37: the string as bytes in an encoding, in a new SP Blocks block.
    HostErr (*ToBytes)(HostUString string, int32_t encoding, HostBlock* block, int32_t* size);
};
HOST_SUITE_SLOT(HostUnicodeStringSuite, FromBytes, 0);
HOST_SUITE_SLOT(HostUnicodeStringSuite, FromUtf16, 1);
HOST_SUITE_SLOT(HostUnicodeStringSuite, Dispose, 3);
HOST_SUITE_SLOT(HostUnicodeStringSuite, Append, 4);
HOST_SUITE_SLOT(HostUnicodeStringSuite, Duplicate, 7);
HOST_SUITE_SLOT(HostUnicodeStringSuite, GetUnit, 8);
HOST_SUITE_SLOT(HostUnicodeStringSuite, Compare, 10);
HOST_SUITE_SLOT(HostUnicodeStringSuite, CompareSpan, 13);
HOST_SUITE_SLOT(HostUnicodeStringSuite, Length, 16);
HOST_SUITE_SLOT(HostUnicodeStringSuite, Erase, 18);
HOST_SUITE_SLOT(HostUnicodeStringSuite, Find, 20);
HOST_SUITE_SLOT(HostUnicodeStringSuite, SubString, 33);
HOST_SUITE_SLOT(HostUnicodeStringSuite, GetUtf16, 36);
HOST_SUITE_SLOT(HostUnicodeStringSuite, ToBytes, 37);
HOST_SUITE_SIZE(HostUnicodeStringSuite, 38);
