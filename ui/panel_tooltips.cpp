/*
 * Builds the panel dialog's tooltip window and gives each tip its text. AddPanelTooltips creates
 * one tooltip window owned by the dialog, keeps it in object->panelTooltip, and registers controls
 * by window handle with LPSTR_TEXTCALLBACKW. Because of that, the tooltip asks the dialog for text
 * each time a tip shows. PanelTooltipText maps a dialog control id through kTooltips to its
 * localized string.
 */
#include "ui/panel_tooltips.h"

#include <cassert>
#include <iterator>

#include "resources/resource_ids.h"
#include "shell/localized_string.h"
#include "shell/plugin_globals.h"
#include "shell/velmar_plugin.h"

namespace {

// The control's id and its tip's string.
struct TooltipRow {
    int32_t controlId;
    uint32_t stringId;
};

constexpr TooltipRow kTooltips[] = {
    {4, kStrTipLevelMap},       {7, kStrTipHeadCapShape},   {10, kStrTipTailCapShape},
    {8, kStrTipHeadCapLength},  {9, kStrTipTailCapLength},  {14, kStrTipDashLevel},
    {16, kStrTipDashSize},      {22, kStrTipWaveAmplitude}, {20, kStrTipWaveLength},
    {23, kStrTipFuseBlackWhite}, {6, kStrTipDrawingMode},   {24, kStrTipDividerLayer},
};

// Combo boxes whose inner combo is registered, then the other controls.
constexpr int32_t kComboTools[] = {7, 10, 6};
constexpr int32_t kControlTools[] = {4, 8, 9, 14, 16, 20, 22, 23, 24};

constexpr DWORD kTooltipStyle = TTS_ALWAYSTIP | TTS_NOFADE;
// With TTF_IDISHWND, uId is the control's handle. TTF_SUBCLASS lets the tooltip watch the
// control's mouse messages itself, so the dialog does not relay them.
constexpr UINT kToolFlags = TTF_IDISHWND | TTF_SUBCLASS;
constexpr int kMaxTipWidth = 500;
constexpr int kTipShownMs = 10000;
constexpr int kTipTextSize = 255;

void AddTool(HWND tooltip, HWND dialog, HWND control) {
    if (!control) return;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = kToolFlags;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace

void AddPanelTooltips(VelmarPlugin* object, HWND dialog) {
    assert(object);
    // A failed creation stores null here, so a later call tries again.
    if (object->panelTooltip) return;
    const HWND tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, kTooltipStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                         CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr, gModuleHandle, nullptr);
    object->panelTooltip = tooltip;
    if (!tooltip) return;
    SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
    // TTDT_AUTOPOP takes its time in the low word of the LPARAM: 10000 ms.
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(kTipShownMs, 0));
    for (const int32_t id : kComboTools) {
        const HWND combo = GetDlgItem(dialog, id);
        if (combo)
            AddTool(tooltip, dialog, reinterpret_cast<HWND>(SendMessageW(combo, CBEM_GETCOMBOCONTROL, 0, 0)));
    }
    for (const int32_t id : kControlTools) AddTool(tooltip, dialog, GetDlgItem(dialog, id));
}

const char16_t* PanelTooltipText(int32_t controlId) {
    // Every call writes this one static buffer, so earlier returned pointers see the newest text.
    static char16_t text[kTipTextSize];
    for (const TooltipRow& row : kTooltips) {
        if (row.controlId != controlId) continue;
        text[0] = 0;  // a string that cannot be loaded shows nothing
        LoadLocalizedStringW(gModuleHandle, row.stringId, text, kTipTextSize);
        return text;
    }
    // An id without a row, such as 5, gets this literal, which has static storage.
    return u"...";
}
