// Dialog windows: creation from a template (dialog units become pixels through
// the template's font and the monitor's scale), the dialog class's procedure
// DefDlgProcW, keyboard handling (IsDialogMessageW), tab order and buttons.
#include <cmath>
#include <memory>
#include <string>

#include "win32/controls.h"
#include "win32/dialog_template.h"
#include "win32/dialogs.h"
#include "win32/module_code.h"
#include "win32/module_resources.h"
#include "win32/system_state.h"
#include "win32/window_classes.h"
#include "win32/window_store.h"

namespace win32 {

namespace {

// Average character width and height of a font of that point size, in pixels at
// a scale of 1; a template without a font has the system font's 8 x 16.
void BaseUnitsOf(const DialogTemplate& parsed, int* width, int* height) {
    // A point size of 0 counts as no font.
    if (!parsed.hasFont || parsed.pointSize == 0) {
        *width = 8;
        *height = 16;
        return;
    }
    *width = static_cast<int>(std::lround(0.75 * parsed.pointSize));
    *height = static_cast<int>(std::lround(1.625 * parsed.pointSize));
}

int UnitsToPixelsX(const DialogState& dialog, int units) {
    // Four horizontal units per average character width: 100 units with base width 6 at scale 1.5
    // give lround(225.0) = 225 pixels.
    return static_cast<int>(std::lround(units * dialog.baseWidth * dialog.scale / 4.0));
}

int UnitsToPixelsY(const DialogState& dialog, int units) {
    // Eight vertical units per character height: 50 units with base height 13 at scale 1 give
    // lround(81.25) = 81 pixels.
    return static_cast<int>(std::lround(units * dialog.baseHeight * dialog.scale / 8.0));
}

// Pictures named by number in a static control's title are loaded with it.
void LoadStaticPicture(HWND control, HINSTANCE instance, const DialogItemTemplate& item) {
    // Only a static control whose title is an ordinal names a picture; its text title then stays
    // empty.
    if (item.title.kind != TemplateField::Kind::kOrdinal || !NamesEqual(item.className, u"Static")) return;
    const DWORD type = item.style & SS_TYPEMASK;
    HANDLE image = nullptr;
    if (type == SS_BITMAP) image = LoadBitmapW(instance, MAKEINTRESOURCEW(item.title.ordinal));
    if (type == SS_ICON) image = LoadImageW(instance, MAKEINTRESOURCEW(item.title.ordinal), IMAGE_ICON, 0, 0, 0);
    // Types other than bitmap or icon, or a failed load, leave the control without a picture.
    if (!image) return;
    SendMessageW(control, STM_SETIMAGE, type == SS_BITMAP ? IMAGE_BITMAP : IMAGE_ICON,
                 reinterpret_cast<LPARAM>(image));
    // Marked after STM_SETIMAGE, so the control deletes the picture together with itself.
    MarkStaticImageOwned(control);
}

bool CreateControls(HWND dialog, HINSTANCE instance, const DialogTemplate& parsed) {
    // Relies on CreateDialogWindow having stored the dialog state in the dialog's record.
    const DialogState& state = *FindWindowRecord(dialog)->dialog;
    for (const DialogItemTemplate& item : parsed.items) {
        const std::u16string title =
            item.title.kind == TemplateField::Kind::kText ? item.title.text : std::u16string();
        // Controls are forced to be children, never pop-ups; the item id travels in the HMENU
        // argument, which is where a child window takes its id.
        const HWND control = CreateWindowExW(
            item.exStyle, item.className.c_str(), title.c_str(), (item.style | WS_CHILD) & ~WS_POPUP,
            UnitsToPixelsX(state, item.x), UnitsToPixelsY(state, item.y), UnitsToPixelsX(state, item.cx),
            UnitsToPixelsY(state, item.cy), dialog, reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.id)),
            instance, item.creationData.empty() ? nullptr : const_cast<uint8_t*>(item.creationData.data()));
        // Stops at the first control that cannot be created; the caller then destroys the whole
        // dialog.
        if (!control) return false;
        LoadStaticPicture(control, instance, item);
    }
    return true;
}

HWND CreateDialogWindow(HINSTANCE instance, const DialogTemplate& parsed, HWND parent, DLGPROC proc, bool modal) {
    const bool child = (parsed.style & WS_CHILD) != 0;
    auto state = std::make_unique<DialogState>();
    state->proc = proc;
    state->modal = modal;
    BaseUnitsOf(parsed, &state->baseWidth, &state->baseHeight);
    // The scale comes from the parent's monitor, so the same template gives larger pixel sizes on
    // a scaled monitor.
    state->scale = MonitorScaleOf(parent);

    // A pop-up dialog is placed relative to its owner's client area.
    POINT origin{0, 0};
    // With DS_ABSALIGN the template coordinates are already screen coordinates; a child dialog's
    // coordinates stay relative to its parent.
    if (!child && parent && !(parsed.style & DS_ABSALIGN)) ClientToScreen(parent, &origin);
    const std::u16string className = parsed.windowClass.kind == TemplateField::Kind::kText
                                         ? parsed.windowClass.text
                                         : std::u16string(kDialogClassName);
    const HWND dialog =
        CreateWindowExW(parsed.exStyle, className.c_str(), parsed.title.c_str(), parsed.style & ~WS_VISIBLE,
                        origin.x + UnitsToPixelsX(*state, parsed.x), origin.y + UnitsToPixelsY(*state, parsed.y),
                        UnitsToPixelsX(*state, parsed.cx), UnitsToPixelsY(*state, parsed.cy), parent, nullptr,
                        instance, nullptr);
    Window* record = FindWindowRecord(dialog);
    // If creation failed, the unique_ptr frees the state.
    if (!record) return nullptr;
    record->lineHeight = static_cast<int>(std::lround(state->baseHeight * state->scale));
    // Stored only after CreateWindowExW returns, so messages sent during creation find no dialog
    // state and DefDlgProcW passes them to DefWindowProcW.
    record->dialog = std::move(state);
    return dialog;
}

DialogState* DialogOf(HWND dialog) {
    Window* record = FindWindowRecord(dialog);
    return record ? record->dialog.get() : nullptr;
}

// For these messages the dialog procedure's own return value is the answer; other messages it
// handles answer with the state's messageResult.
bool ReturnsResultDirectly(UINT message) {
    switch (message) {
        case WM_INITDIALOG:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
            return true;
        default:
            return false;
    }
}

// The id the Enter key presses: a focused push button's, else the default one.
int DefaultButtonId(HWND dialog) {
    const HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus)) {
        const LRESULT code = SendMessageW(focus, WM_GETDLGCODE, 0, 0);
        // WM_GETDLGCODE tells whether the focused control is a push button.
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) return GetDlgCtrlID(focus);
    }
    const LRESULT defId = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    // The IDOK fallback applies when DM_GETDEFID comes back without DC_HASDEFID, which happens
    // only if a dialog procedure answers it that way.
    return HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : IDOK;
}

void PressButton(HWND dialog, int id) {
    const HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button)) return;  // a disabled default button does nothing
    // A missing button still sends WM_COMMAND, with a null window, so IDCANCEL reaches the
    // procedure even in a dialog that has no Cancel button.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

bool IsTabStop(HWND window) {
    const Window* record = FindWindowRecord(window);
    // WS_TABSTOP alone is not enough; IsReachable must also accept the window.
    return record && (record->style & WS_TABSTOP) && IsReachable(window);
}

}  // namespace

bool FindDialogResource(HINSTANCE instance, LPCWSTR name, const uint8_t** bytes, size_t* size) {
    const ModuleResources* module = LookUpModule(instance);
    const ResourceEntry* entry = module && name ? module->Find(name, RT_DIALOG) : nullptr;
    // A null name or an unknown module returns false and leaves the outputs unchanged.
    if (!entry) return false;
    *bytes = module->DataOf(*entry);
    *size = entry->size;
    return true;
}

HWND CreateDialogFromBytes(HINSTANCE instance, const uint8_t* bytes, size_t size, HWND parent, DLGPROC proc,
                           LPARAM initParam, bool modal) {
    DialogTemplate parsed;
    if (!ParseDialogTemplate(bytes, size, &parsed, nullptr)) return nullptr;
    // A child dialog needs an existing parent, but a pop-up may have none.
    if ((parsed.style & WS_CHILD) && !IsWindow(parent)) return nullptr;
    const HWND dialog = CreateDialogWindow(instance, parsed, parent, proc, modal);
    if (!dialog) return nullptr;
    if (!CreateControls(dialog, instance, parsed)) {
        DestroyWindow(dialog);
        return nullptr;
    }
    const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    // The first tab stop goes in wParam, so the procedure can tell which control would get the
    // focus.
    const LRESULT focusFirst = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    // The dialog procedure may destroy the dialog during WM_INITDIALOG.
    if (!IsWindow(dialog)) return nullptr;
    // A zero answer, which DefDlgProcW gives when the procedure leaves WM_INITDIALOG unhandled,
    // leaves the focus unchanged.
    if (focusFirst && first && IsWindow(first)) SetFocus(first);
    // SW_SHOWNA shows the dialog without activating it; modal dialogs are not shown here.
    if (!modal && (parsed.style & WS_VISIBLE)) ShowWindow(dialog, SW_SHOWNA);
    return dialog;
}

}  // namespace win32

extern "C" {

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM initParam) {
    // An in-memory template carries no length, so the template's own counts and terminators decide
    // how far the parse reads.
    return win32::CreateDialogFromBytes(instance, reinterpret_cast<const uint8_t*>(dialogTemplate),
                                        win32::kUnboundedTemplateSize, parent, proc, initParam, false);
}

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam) {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    if (!win32::FindDialogResource(instance, templateName, &bytes, &size)) return nullptr;
    // The resource's size bounds the parse, so nothing past the resource is read.
    return win32::CreateDialogFromBytes(instance, bytes, size, parent, proc, initParam, false);
}

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace win32;
    DialogState* state = DialogOf(dialog);
    // No dialog state means a window that is not a dialog, or a dialog still inside
    // CreateWindowExW.
    if (!state) return DefWindowProcW(dialog, message, wParam, lParam);
    if (const DLGPROC proc = state->proc) {
        // A procedure the host cannot bring back is not called: the message
        // goes on as one it left alone.
        const INT_PTR handled = MayCall(proc) ? proc(dialog, message, wParam, lParam) : 0;
        if (handled) {
            if (ReturnsResultDirectly(message)) return handled;
            // Looked up again because the procedure may have destroyed the dialog, which frees its
            // state.
            state = DialogOf(dialog);
            return state ? state->messageResult : 0;
        }
        state = DialogOf(dialog);
        if (!state) return 0;
    }
    switch (message) {
        case DM_GETDEFID: {
            // A set default id wins; otherwise the first child button with BS_DEFPUSHBUTTON, in
            // the record's children order, and otherwise IDOK, each packed with DC_HASDEFID in the
            // high word.
            if (state->defaultId) return MAKELONG(state->defaultId, DC_HASDEFID);
            for (HWND child : FindWindowRecord(dialog)->children) {
                const Window* control = FindWindowRecord(child);
                if (control && NamesEqual(control->className, u"Button") &&
                    (control->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                    return MAKELONG(control->id, DC_HASDEFID);
                }
            }
            return MAKELONG(IDOK, DC_HASDEFID);
        }
        case DM_SETDEFID:
            // Setting 0 clears the choice, so the next DM_GETDEFID searches the buttons again.
            state->defaultId = static_cast<int>(wParam);
            return TRUE;
        case WM_CLOSE:
            // Closing acts like pressing Cancel: the procedure receives WM_COMMAND for IDCANCEL.
            PressButton(dialog, IDCANCEL);
            return 0;
        case WM_INITDIALOG:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
            return 0;
        default:
            return DefWindowProcW(dialog, message, wParam, lParam);
    }
}

BOOL IsDialogMessageW(HWND dialog, LPMSG message) {
    using namespace win32;
    // FALSE only for a message meant for some other window; every other message is handled here,
    // so the caller must not dispatch it again.
    if (!message || !IsWindow(dialog) || !IsSelfOrDescendant(dialog, message->hwnd)) return FALSE;
    if (message->message == WM_KEYDOWN) {
        const LRESULT code =
            SendMessageW(message->hwnd, WM_GETDLGCODE, message->wParam, reinterpret_cast<LPARAM>(message));
        // A control that asks for all keys, such as a multiline edit, receives Enter, Escape and
        // Tab itself.
        if (!(code & DLGC_WANTALLKEYS)) {
            switch (message->wParam) {
                case VK_RETURN:
                    PressButton(dialog, DefaultButtonId(dialog));
                    return TRUE;
                case VK_ESCAPE:
                    PressButton(dialog, IDCANCEL);
                    return TRUE;
                case VK_TAB:
                    // A control that wants Tab gets it through the dispatch below.
                    if (code & DLGC_WANTTAB) break;
                    // A negative GetKeyState means Shift is held, which moves backward.
                    if (const HWND next = GetNextDlgTabItem(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0)) {
                        SetFocus(next);
                    }
                    return TRUE;
                default:
                    break;
            }
        }
    }
    TranslateMessage(message);
    DispatchMessageW(message);
    return TRUE;
}

// Only direct children are considered, in the record's children order, and the search wraps at
// both ends.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    using namespace win32;
    const Window* record = FindWindowRecord(dialog);
    if (!record) return nullptr;
    std::vector<HWND> stops;
    for (HWND child : record->children) {
        if (IsTabStop(child)) stops.push_back(child);
    }
    if (stops.empty()) return nullptr;
    size_t at = 0;
    while (at < stops.size() && stops[at] != control) ++at;
    // A control that is not a tab stop, or null, gives the first stop, or the last one when moving
    // backward.
    if (at == stops.size()) return previous ? stops.back() : stops.front();
    if (previous) return stops[(at + stops.size() - 1) % stops.size()];
    // Example: with stops A, B and C, forward from C gives (2 + 1) % 3 = 0, which is A; backward
    // from A gives (0 + 2) % 3 = 2, which is C.
    return stops[(at + 1) % stops.size()];
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    const HWND button = GetDlgItem(dialog, id);
    // Returns FALSE only when no child has that id; the check value itself is passed on unchecked.
    if (!button) return FALSE;
    SendMessageW(button, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    const HWND button = GetDlgItem(dialog, id);
    // A missing button reads as 0, the same as an unchecked one.
    return button ? static_cast<UINT>(SendMessageW(button, BM_GETCHECK, 0, 0)) : 0;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    using namespace win32;
    const DialogState* state = DialogOf(dialog);
    if (!state || !rect) return FALSE;
    // Each edge is converted and rounded separately, so the mapped width can differ by one pixel
    // from converting the width on its own.
    rect->left = UnitsToPixelsX(*state, rect->left);
    rect->right = UnitsToPixelsX(*state, rect->right);
    rect->top = UnitsToPixelsY(*state, rect->top);
    rect->bottom = UnitsToPixelsY(*state, rect->bottom);
    return TRUE;
}

}  // extern "C"
