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

// The Engrave Panel's child dialog (English twin at the id plus the offset).
#define VELMAR_PANEL_DIALOG_ID 16083

// The panel's icons for a light and a dark interface, and the table that names
// the module's image files (resource type "IDTOFILE").
#define VELMAR_PANEL_ICON_LIGHT_ID 16200
#define VELMAR_PANEL_ICON_DARK_ID 16201
#define VELMAR_IMAGE_TABLE_ID 1

#ifndef RC_INVOKED

inline constexpr int kEnglishOffset = VELMAR_ENGLISH_OFFSET;
inline constexpr int kPropertyListId = VELMAR_PROPERTY_LIST_ID;
inline constexpr int kPanelDialogId = VELMAR_PANEL_DIALOG_ID;
inline constexpr int kPanelIconLightId = VELMAR_PANEL_ICON_LIGHT_ID;
inline constexpr int kPanelIconDarkId = VELMAR_PANEL_ICON_DARK_ID;
inline constexpr int kImageTableId = VELMAR_IMAGE_TABLE_ID;
// The resource type name of the property list.
inline constexpr char16_t kPropertyListType[] = u"PIPL";

// String ids, Chinese numbers (add the language offset for the English twin).
enum StringId : int {
#define VELMAR_STRING(name, id, chinese, english) name = id,
#include "resources/string_table.inc"
#undef VELMAR_STRING
};

#endif  // RC_INVOKED
