// Every suite the host offers, in the order plug-ins acquire them: the basic
// suites first, then the application suites.
#pragma once

#include "sdk/suites/basic_suite.h"
#include "sdk/suites/access_suite.h"
#include "sdk/suites/plugins_suite.h"
#include "sdk/suites/notifier_suite.h"
#include "sdk/suites/context_suite.h"
#include "sdk/suites/user_suite.h"
#include "sdk/suites/file_path_suite.h"
#include "sdk/suites/folders_suite.h"
#include "sdk/suites/art_suite.h"
#include "sdk/suites/matching_art_suite.h"
#include "sdk/suites/unicode_string_suite.h"
#include "sdk/suites/blocks_suite.h"
#include "sdk/suites/panel_suite.h"
#include "sdk/suites/menu_suite.h"
#include "sdk/suites/panel_flyout_menu_suite.h"
#include "sdk/suites/string_format_utils_suite.h"
#include "sdk/suites/user_interface_theme_suite.h"
#include "sdk/suites/dictionary_suite.h"
#include "sdk/suites/path_suite.h"
#include "sdk/suites/real_math_suite.h"
#include "sdk/suites/path_style_suite.h"
#include "sdk/suites/transform_art_suite.h"
#include "sdk/suites/group_suite.h"
#include "sdk/suites/real_bezier_suite.h"
#include "sdk/suites/document_suite.h"
#include "sdk/suites/md_memory_suite.h"
#include "sdk/suites/plugin_group_suite.h"
#include "sdk/suites/live_effect_suite.h"
#include "sdk/suites/uid_utils_suite.h"
#include "sdk/suites/raster_suite.h"
#include "sdk/suites/entry_suite.h"
#include "sdk/suites/placed_suite.h"
#include "sdk/suites/random_suite.h"
#include "sdk/suites/layer_suite.h"
#include "sdk/suites/tool_suite.h"
#include "sdk/suites/hit_test_suite.h"
#include "sdk/suites/document_view_suite.h"
#include "sdk/suites/annotator_suite.h"
#include "sdk/suites/annotator_drawer_suite.h"
#include "sdk/suites/draw_art_suite.h"
#include "sdk/suites/undo_suite.h"
#include "sdk/suites/pathfinder_suite.h"
#include "sdk/suites/gradient_suite.h"
#include "sdk/suites/beautiful_strokes_suite.h"
#include "sdk/suites/array_suite.h"
#include "sdk/suites/timer_suite.h"
#include "sdk/suites/action_manager_suite.h"
#include "sdk/suites/color_conversion_suite.h"
#include "sdk/suites/shape_construction_suite.h"
#include "sdk/suites/rasterize_suite.h"
#include "sdk/suites/art_set_suite.h"
#include "sdk/suites/uuid_suite.h"
#include "sdk/suites/uidref_suite.h"
#include "sdk/suites/modal_parent_suite.h"
#include "sdk/suites/cursor_snap_suite.h"
#include "sdk/suites/hard_soft_suite.h"
#include "sdk/suites/art_style_suite.h"
#include "sdk/suites/preference_suite.h"

// X(Ident, name, version) for every suite: the table type is HostIdentSuite and the
// name and version constants are kHostIdentSuite and kHostIdentSuiteVersion.
#define HOST_FOR_EACH_SUITE(X) \
    X(Access, "SP Access Suite", 3) \
    X(Plugins, "SP Plug-ins Suite", 6) \
    X(Notifier, "AI Notifier Suite", 4) \
    X(Context, "AI Context Suite", 10) \
    X(User, "AI User Suite", 21) \
    X(FilePath, "AI File Path Suite", 8) \
    X(Folders, "AI Folders Suite", 5) \
    X(Art, "AI Art Suite", 21) \
    X(MatchingArt, "AI Matching Art Suite", 7) \
    X(UnicodeString, "AI Unicode String Suite", 9) \
    X(Blocks, "SP Blocks Suite", 2) \
    X(Panel, "AI Panel Suite", 4) \
    X(Menu, "AI Menu Suite", 11) \
    X(PanelFlyoutMenu, "AI Panel Flyout Menu Suite", 2) \
    X(StringFormatUtils, "AI String Format Utils Suite", 3) \
    X(UserInterfaceTheme, "AI User Interface Theme Suite", 2) \
    X(Dictionary, "AI Dictionary Suite", 10) \
    X(Path, "AI Path Suite", 12) \
    X(RealMath, "AI Real Math Suite", 5) \
    X(PathStyle, "AI Path Style Suite", 14) \
    X(TransformArt, "AI Transform Art Suite", 3) \
    X(Group, "AI Group Suite", 5) \
    X(RealBezier, "AI Real Bezier Suite", 4) \
    X(Document, "AI Document Suite", 21) \
    X(MdMemory, "AI MdMemory Suite", 3) \
    X(PluginGroup, "AI Plugin Group Suite", 6) \
    X(LiveEffect, "AI Live Effect Suite", 7) \
    X(UIDUtils, "AI UID Utils Suite", 9) \
    X(Raster, "AI Raster Suite", 10) \
    X(Entry, "AI Entry Suite", 7) \
    X(Placed, "AI Placed Suite", 10) \
    X(Random, "AI Random Suite", 5) \
    X(Layer, "AI Layer Suite", 13) \
    X(Tool, "AI Tool Suite", 19) \
    X(HitTest, "AI Hit Test Suite", 7) \
    X(DocumentView, "AI Document View Suite", 15) \
    X(Annotator, "AI Annotator Suite", 6) \
    X(AnnotatorDrawer, "AI Annotator Drawer Suite", 8) \
    X(DrawArt, "AI Draw Art Suite", 11) \
    X(Undo, "AI Undo Suite", 12) \
    X(Pathfinder, "AI Pathfinder Suite", 7) \
    X(Gradient, "AI Gradient Suite", 9) \
    X(BeautifulStrokes, "AI Beautiful Strokes Suite", 3) \
    X(Array, "AI Array Suite", 6) \
    X(Timer, "AI Timer Suite", 5) \
    X(ActionManager, "AI Action Manager Suite", 5) \
    X(ColorConversion, "AI Color Conversion Suite", 10) \
    X(ShapeConstruction, "AI Shape Construction Suite", 8) \
    X(Rasterize, "AI Rasterize Suite", 12) \
    X(ArtSet, "AI Art Set Suite", 9) \
    X(UUID, "AI UUID Suite", 3) \
    X(UIDREF, "AI UIDREF Suite", 8) \
    X(ModalParent, "AI Modal Parent Suite", 2) \
    X(CursorSnap, "AI Cursor Snap Suite", 16) \
    X(HardSoft, "AI Hard Soft Suite", 6) \
    X(ArtStyle, "AI Art Style Suite", 8) \
    X(Preference, "AI Preference Suite", 7)
