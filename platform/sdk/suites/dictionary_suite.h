// AI Dictionary Suite: keyed entries stored with art and documents.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostDictionarySuite = "AI Dictionary Suite";
constexpr int32_t kHostDictionarySuiteVersion = 10;

// A get of an absent key, or of an entry of another kind, fails and leaves the
// outputs as the caller set them.
struct HostDictionarySuite {
    HostSlot reserved0_2[3];
    // 3: releases a reference to the dictionary.
    HostErr (*ReleaseDictionary)(HostDictionary dictionary);
    HostSlot reserved4_7[4];
    // 8: the key of a NUL-terminated name, answered directly; the host keeps it.
    HostDictKey (*MakeKey)(const char* name);
    HostSlot reserved9;
    // 10: answers non-zero when the key has an entry.
    int32_t (*HasEntry)(HostDictionary dictionary, HostDictKey key);
    // 11: deletes the key's entry.
    HostErr (*DeleteEntry)(HostDictionary dictionary, HostDictKey key);
    HostSlot reserved12_25[14];
    // 26: reads a boolean entry.
    HostErr (*GetBoolean)(HostDictionary dictionary, HostDictKey key, int32_t* value);
    // 27: writes a boolean entry.
    HostErr (*SetBoolean)(HostDictionary dictionary, HostDictKey key, int32_t value);
    // 28: reads an integer entry.
    HostErr (*GetInteger)(HostDictionary dictionary, HostDictKey key, int32_t* value);
    // 29: writes an integer entry.
    HostErr (*SetInteger)(HostDictionary dictionary, HostDictKey key, int32_t value);
    // 30: reads a pointer-sized entry.
    HostErr (*GetPointer)(HostDictionary dictionary, HostDictKey key, uintptr_t* value);
    // 31: writes a pointer-sized entry.
    HostErr (*SetPointer)(HostDictionary dictionary, HostDictKey key, uintptr_t value);
    // 32: reads a real entry.
    HostErr (*GetReal)(HostDictionary dictionary, HostDictKey key, double* value);
    // 33: writes a real entry.
    HostErr (*SetReal)(HostDictionary dictionary, HostDictKey key, double value);
    // 34: copies a UTF-8 string entry into the buffer, cut to capacity - 1 bytes and NUL-terminated.
    HostErr (*GetString)(HostDictionary dictionary, HostDictKey key, char* buffer, int32_t capacity);
    // 35: writes a NUL-terminated UTF-8 string entry.
    HostErr (*SetString)(HostDictionary dictionary, HostDictKey key, const char* value);
    // 36: copies min(*size, stored) bytes (none for a null buffer) and sets *size to the stored size.
    HostErr (*GetBinary)(HostDictionary dictionary, HostDictKey key, void* buffer, int32_t* size);
    // 37: writes a binary entry of size bytes.
    HostErr (*SetBinary)(HostDictionary dictionary, HostDictKey key, const void* data, int32_t size);
};
HOST_SUITE_SLOT(HostDictionarySuite, ReleaseDictionary, 3);
HOST_SUITE_SLOT(HostDictionarySuite, MakeKey, 8);
HOST_SUITE_SLOT(HostDictionarySuite, HasEntry, 10);
HOST_SUITE_SLOT(HostDictionarySuite, DeleteEntry, 11);
HOST_SUITE_SLOT(HostDictionarySuite, GetBoolean, 26);
HOST_SUITE_SLOT(HostDictionarySuite, SetBoolean, 27);
HOST_SUITE_SLOT(HostDictionarySuite, GetInteger, 28);
HOST_SUITE_SLOT(HostDictionarySuite, SetInteger, 29);
HOST_SUITE_SLOT(HostDictionarySuite, GetPointer, 30);
HOST_SUITE_SLOT(HostDictionarySuite, SetPointer, 31);
HOST_SUITE_SLOT(HostDictionarySuite, GetReal, 32);
HOST_SUITE_SLOT(HostDictionarySuite, SetReal, 33);
HOST_SUITE_SLOT(HostDictionarySuite, GetString, 34);
HOST_SUITE_SLOT(HostDictionarySuite, SetString, 35);
HOST_SUITE_SLOT(HostDictionarySuite, GetBinary, 36);
HOST_SUITE_SLOT(HostDictionarySuite, SetBinary, 37);
HOST_SUITE_SIZE(HostDictionarySuite, 38);
