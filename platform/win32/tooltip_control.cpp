// The "tooltips_class32" class: registered tools, the maximum tip width, the
// delay times, and the tip shown when the pointer rests on a tool. A tool whose
// text is LPSTR_TEXTCALLBACKW asks its window (the tool's hwnd) for the text
// with TTN_GETDISPINFOW each time the tip shows.
#include <algorithm>
#include <vector>

#include "win32/controls.h"
#include "win32/window_classes.h"
#include "win32/window_store.h"

namespace win32 {

namespace {

// Default delays in milliseconds. SetDelay falls back to these three when it is given a negative
// value.
constexpr int kDefaultInitial = 500;
constexpr int kDefaultAutoPop = 5000;
constexpr int kDefaultReshow = 100;

struct Tool {
    TTTOOLINFOW info{};
    // Filled only for plain text. Callback and resource tools keep their sentinel or resource id
    // in info.lpszText instead.
    std::u16string text;  // when the text is not asked for on request
};

struct TooltipState : ControlState {
    std::vector<Tool> tools;
    // Starts at -1; TTM_SETMAXTIPWIDTH answers the previous value.
    int maxWidth = -1;
    int initial = kDefaultInitial;
    int autoPop = kDefaultAutoPop;
    int reshow = kDefaultReshow;
    bool active = true;
    // The text of the last tip shown. It is cleared by TTM_POP and by deactivation.
    std::u16string shown;
};

// The smallest record a caller may pass: everything up to lParam.
constexpr UINT kSmallestToolInfo = offsetof(TTTOOLINFOW, lpReserved);

bool SameTool(const TTTOOLINFOW& a, const TTTOOLINFOW& b) {
    // A tool is identified by hwnd and uId alone, so adding a tool with the same pair replaces the
    // old one whatever its other fields are.
    return a.hwnd == b.hwnd && a.uId == b.uId;
}

bool IsCallbackText(LPCWSTR text) {
    return text == LPSTR_TEXTCALLBACKW;
}

bool IsResourceText(const TTTOOLINFOW& info) {
    // The text is a resource string id only when an instance is given and the pointer value passes
    // IS_INTRESOURCE.
    return info.hinst && info.lpszText && !IsCallbackText(info.lpszText) && IS_INTRESOURCE(info.lpszText);
}

std::u16string LoadToolString(HINSTANCE instance, LPCWSTR id) {
    WCHAR buffer[1024];
    const int length = LoadStringW(instance, static_cast<UINT>(reinterpret_cast<uintptr_t>(id)), buffer, 1024);
    // The buffer allows at most 1023 units plus the terminator; a length of 0 or less gives an
    // empty string.
    return std::u16string(buffer, static_cast<size_t>(std::max(length, 0)));
}

LRESULT AddTool(TooltipState& state, const TTTOOLINFOW* info) {
    if (!info || info->cbSize < kSmallestToolInfo) return FALSE;
    Tool tool;
    // Only cbSize bytes are copied, and tool.info starts zeroed, so the fields beyond a shorter
    // record read as 0. cbSize is then set to the full size.
    std::copy_n(reinterpret_cast<const uint8_t*>(info), std::min<size_t>(info->cbSize, sizeof(TTTOOLINFOW)),
                reinterpret_cast<uint8_t*>(&tool.info));
    tool.info.cbSize = sizeof(TTTOOLINFOW);
    if (!IsCallbackText(info->lpszText) && !IsResourceText(*info)) {
        tool.text = TextOf(info->lpszText);
        // Plain text is copied into the tool and the pointer cleared, so the caller's string is
        // not referred to after the call returns.
        tool.info.lpszText = nullptr;
    }
    for (Tool& existing : state.tools) {
        if (SameTool(existing.info, tool.info)) {
            // The replacement keeps the old tool's position, which matters because TooltipShow
            // picks the first covering tool.
            existing = std::move(tool);
            return TRUE;
        }
    }
    state.tools.push_back(std::move(tool));
    return TRUE;
}

const Tool* FindTool(const TooltipState& state, const TTTOOLINFOW* info) {
    if (!info) return nullptr;
    for (const Tool& tool : state.tools) {
        // The pointer points into the vector; any later add or delete of a tool can leave it
        // dangling.
        if (SameTool(tool.info, *info)) return &tool;
    }
    return nullptr;
}

void CopyToolOut(const Tool& tool, TTTOOLINFOW* out) {
    if (!out || out->cbSize < kSmallestToolInfo) return;
    // The caller's buffer pointer and record size are saved first, because the byte copy below
    // overwrites both.
    LPWSTR buffer = out->lpszText;
    const UINT size = out->cbSize;
    std::copy_n(reinterpret_cast<const uint8_t*>(&tool.info), std::min<size_t>(size, sizeof(TTTOOLINFOW)),
                reinterpret_cast<uint8_t*>(out));
    out->cbSize = size;
    // Callback and resource tools hand back their sentinel or id in lpszText, in place of the
    // caller's buffer pointer.
    if (IsCallbackText(tool.info.lpszText) || IsResourceText(tool.info)) return;
    // The stored text goes into the caller's buffer, which Win32 assumes holds 80 units.
    out->lpszText = buffer;
    CopyText(tool.text, buffer, 80);
}

// The text a tool shows now.
std::u16string TextOfTool(HWND tooltip, const Tool& tool) {
    if (IsResourceText(tool.info)) return LoadToolString(tool.info.hinst, tool.info.lpszText);
    if (!IsCallbackText(tool.info.lpszText)) return tool.text;
    // The request starts zeroed, so a handler that fills nothing yields an empty szText and a null
    // lpszText.
    NMTTDISPINFOW request{};
    request.hdr.hwndFrom = tooltip;
    request.hdr.idFrom = tool.info.uId;
    request.hdr.code = TTN_GETDISPINFOW;
    request.uFlags = tool.info.uFlags;
    request.lParam = tool.info.lParam;
    SendMessageW(tool.info.hwnd, WM_NOTIFY, static_cast<WPARAM>(tool.info.uId), reinterpret_cast<LPARAM>(&request));
    // This forces a terminator into the 80-unit szText, whatever the handler wrote there.
    request.szText[79] = 0;
    // The handler's answer is read in this order: a resource id with an instance, then a string
    // pointer, then the inline szText.
    if (request.hinst && request.lpszText && IS_INTRESOURCE(request.lpszText)) {
        return LoadToolString(request.hinst, request.lpszText);
    }
    if (request.lpszText && !IsCallbackText(request.lpszText)) return TextOf(request.lpszText);
    return TextOf(request.szText);
}

bool Covers(const Tool& tool, HWND window, POINT point) {
    // With TTF_IDISHWND, uId is a window handle and the whole window is covered, wherever the
    // point lies.
    if (tool.info.uFlags & TTF_IDISHWND) return reinterpret_cast<HWND>(tool.info.uId) == window;
    const RECT& rect = tool.info.rect;
    // The rectangle is half-open. For rect {0,0,10,10}, the point (10,5) is outside it and (9,5)
    // is inside.
    return tool.info.hwnd == window && point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

LRESULT SetDelay(TooltipState& state, WPARAM which, LPARAM lParam) {
    // The low word is sign-extended, so 0xFFFF becomes -1 and the defaults return.
    const int value = static_cast<int>(static_cast<SHORT>(LOWORD(lParam)));
    switch (which) {
        case TTDT_AUTOMATIC:
            state.initial = value < 0 ? kDefaultInitial : value;
            // An automatic value of 400 gives an initial delay of 400, an autopop delay of 4000
            // and a reshow delay of 80.
            state.autoPop = value < 0 ? kDefaultAutoPop : 10 * value;
            state.reshow = value < 0 ? kDefaultReshow : value / 5;
            break;
        case TTDT_RESHOW:
            state.reshow = value < 0 ? kDefaultReshow : value;
            break;
        case TTDT_AUTOPOP:
            state.autoPop = value < 0 ? kDefaultAutoPop : value;
            break;
        case TTDT_INITIAL:
            state.initial = value < 0 ? kDefaultInitial : value;
            break;
        default:
            break;
    }
    return 0;
}

// TTDT_AUTOMATIC has no stored value and reads as 0.
LRESULT GetDelay(const TooltipState& state, WPARAM which) {
    switch (which) {
        case TTDT_RESHOW:
            return state.reshow;
        case TTDT_AUTOPOP:
            return state.autoPop;
        case TTDT_INITIAL:
            return state.initial;
        default:
            return 0;
    }
}

}  // namespace

bool TooltipShow(HWND tooltip, HWND window, POINT point, std::u16string* text) {
    TooltipState* state = StateOf<TooltipState>(tooltip);
    if (!state || !state->active) return false;
    for (const Tool& tool : state->tools) {
        if (!Covers(tool, window, point)) continue;
        // The callback's handler may add or delete tools. Copying the tool keeps it valid across
        // that, and the state is looked up again afterwards, because the tooltip may be gone.
        const Tool shownTool = tool;  // the request may change the tools
        const std::u16string shown = TextOfTool(tooltip, shownTool);
        if (TooltipState* after = StateOf<TooltipState>(tooltip)) after->shown = shown;
        if (text) *text = shown;
        // The first covering tool, in list order, wins. The text is still returned when the
        // tooltip was destroyed during the request.
        return true;
    }
    return false;
}

std::u16string TooltipShownText(HWND tooltip) {
    const TooltipState* state = StateOf<TooltipState>(tooltip);
    return state ? state->shown : std::u16string();
}

LRESULT TooltipProc(HWND tooltip, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowRecord(tooltip);
    if (!window) return 0;
    if (message == WM_NCCREATE) {
        // The state exists from WM_NCCREATE on; earlier messages, and any window without the
        // state, go to DefWindowProcW.
        window->control = std::make_unique<TooltipState>();
        return TRUE;
    }
    TooltipState* state = StateOf<TooltipState>(tooltip);
    if (!state) return DefWindowProcW(tooltip, message, wParam, lParam);
    switch (message) {
        case TTM_ADDTOOLW:
            return AddTool(*state, reinterpret_cast<const TTTOOLINFOW*>(lParam));
        case TTM_DELTOOLW: {
            const Tool* tool = FindTool(*state, reinterpret_cast<const TTTOOLINFOW*>(lParam));
            if (tool) state->tools.erase(state->tools.begin() + (tool - state->tools.data()));
            return 0;
        }
        case TTM_GETTOOLCOUNT:
            return static_cast<LRESULT>(state->tools.size());
        case TTM_ENUMTOOLSW:
            // wParam is a zero-based index into the tools in list order.
            if (wParam >= state->tools.size()) return FALSE;
            CopyToolOut(state->tools[wParam], reinterpret_cast<TTTOOLINFOW*>(lParam));
            return TRUE;
        case TTM_GETTOOLINFOW: {
            auto* info = reinterpret_cast<TTTOOLINFOW*>(lParam);
            const Tool* tool = FindTool(*state, info);
            if (!tool) return FALSE;
            CopyToolOut(*tool, info);
            return TRUE;
        }
        case TTM_GETTEXTW: {
            auto* info = reinterpret_cast<TTTOOLINFOW*>(lParam);
            const Tool* tool = FindTool(*state, info);
            // When FindTool finds a tool, the record is known to be non-null, so reading
            // info->lpszText here is sound.
            if (!tool || !info->lpszText) return 0;
            const Tool copy = *tool;
            // wParam gives the buffer size in units, and 0 stands for 80. The tool is copied
            // because a callback can change the list.
            CopyText(TextOfTool(tooltip, copy), info->lpszText, wParam ? static_cast<int>(wParam) : 80);
            return 0;
        }
        case TTM_SETMAXTIPWIDTH: {
            const int old = state->maxWidth;
            state->maxWidth = static_cast<int>(lParam);
            return old;
        }
        case TTM_GETMAXTIPWIDTH:
            return state->maxWidth;
        case TTM_SETDELAYTIME:
            return SetDelay(*state, wParam, lParam);
        case TTM_GETDELAYTIME:
            return GetDelay(*state, wParam);
        case TTM_ACTIVATE:
            state->active = wParam != 0;
            // While inactive, TooltipShow shows nothing, and the last text is dropped.
            if (!state->active) state->shown.clear();
            return 0;
        case TTM_POP:
            state->shown.clear();
            return 0;
        default:
            return DefWindowProcW(tooltip, message, wParam, lParam);
    }
}

}  // namespace win32
