// Ids of the plug-in's resources, read by the resource compiler and by the
// plug-in's code.
//
// The resource compiler understands only preprocessor macros, so the ids that a
// resource script needs by name are macros (VELMAR_...), and the C++ constants are
// made from them. String ids come from string_table.inc, which holds each
// string's name, id and both texts on one row.
#pragma once

// Every string and every modal dialog exists twice: Chinese at its id, English at
// its id plus this offset.
#define VELMAR_ENGLISH_OFFSET 1000

// The plug-in property list (resource type "PIPL"), by which the host finds the
// entry point.
#define VELMAR_PROPERTY_LIST_ID 16000

#ifndef RC_INVOKED

inline constexpr int kEnglishOffset = VELMAR_ENGLISH_OFFSET;
inline constexpr int kPropertyListId = VELMAR_PROPERTY_LIST_ID;
// The resource type name of the property list.
inline constexpr char16_t kPropertyListType[] = u"PIPL";

// String ids, Chinese numbers (add the language offset for the English twin).
enum StringId : int {
#define VELMAR_STRING(name, id, chinese, english) name = id,
#include "resources/string_table.inc"
#undef VELMAR_STRING
};

#endif  // RC_INVOKED
