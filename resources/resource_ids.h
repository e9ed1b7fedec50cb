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

// The level-map node editor "AddLevelNode" (English twin at the id plus the offset).
#define VELMAR_LEVEL_NODE_DIALOG_ID 16001

// The lists of cap shapes (texts of each menu's first submenu: round, sharp) for
// the head and the tail; language-neutral, loaded without the offset.
#define VELMAR_HEAD_CAP_MENU_ID 401
#define VELMAR_TAIL_CAP_MENU_ID 402

// The panel's icons for a light and a dark interface, and the table that names
// the module's image files (resource type "IDTOFILE").
#define VELMAR_PANEL_ICON_LIGHT_ID 16200
#define VELMAR_PANEL_ICON_DARK_ID 16201
#define VELMAR_IMAGE_TABLE_ID 1

// The flyout commands' modal dialogs (English twins at the id plus the offset).
#define VELMAR_LINE_INTERVAL_DIALOG_ID 16002
#define VELMAR_EXTEND_LENGTH_DIALOG_ID 16183
#define VELMAR_CAP_SHAPE_DIALOG_ID 16191

// The crop-with-image threshold dialog (English twin at the id plus the offset).
#define VELMAR_IMAGE_CROP_DIALOG_ID 16188

// The "change steps" dialog of the spiro blend (English twin at the id plus the offset).
#define VELMAR_CHANGE_STEPS_DIALOG_ID 16004
// The streamline dialogs (English twins at the id plus the offset).
#define VELMAR_STREAMLINE_DIALOG_ID 16185
#define VELMAR_SCALE_STREAMLINE_DIALOG_ID 16187

#ifndef RC_INVOKED

inline constexpr int kEnglishOffset = VELMAR_ENGLISH_OFFSET;
inline constexpr int kPropertyListId = VELMAR_PROPERTY_LIST_ID;
inline constexpr int kPanelDialogId = VELMAR_PANEL_DIALOG_ID;
inline constexpr int kLevelNodeDialogId = VELMAR_LEVEL_NODE_DIALOG_ID;
inline constexpr int kHeadCapMenuId = VELMAR_HEAD_CAP_MENU_ID;
inline constexpr int kTailCapMenuId = VELMAR_TAIL_CAP_MENU_ID;
inline constexpr int kPanelIconLightId = VELMAR_PANEL_ICON_LIGHT_ID;
inline constexpr int kPanelIconDarkId = VELMAR_PANEL_ICON_DARK_ID;
inline constexpr int kImageTableId = VELMAR_IMAGE_TABLE_ID;
inline constexpr int kLineIntervalDialogId = VELMAR_LINE_INTERVAL_DIALOG_ID;
inline constexpr int kExtendLengthDialogId = VELMAR_EXTEND_LENGTH_DIALOG_ID;
inline constexpr int kCapShapeDialogId = VELMAR_CAP_SHAPE_DIALOG_ID;
inline constexpr int kImageCropDialogId = VELMAR_IMAGE_CROP_DIALOG_ID;
inline constexpr int kChangeStepsDialogId = VELMAR_CHANGE_STEPS_DIALOG_ID;
inline constexpr int kStreamlineDialogId = VELMAR_STREAMLINE_DIALOG_ID;
inline constexpr int kScaleStreamlineDialogId = VELMAR_SCALE_STREAMLINE_DIALOG_ID;
// The resource type name of the property list.
inline constexpr char16_t kPropertyListType[] = u"PIPL";

// String ids, Chinese numbers (add the language offset for the English twin).
enum StringId : int {
#define VELMAR_STRING(name, id, chinese, english) name = id,
#include "resources/string_table.inc"
#undef VELMAR_STRING
};

#endif  // RC_INVOKED
