/*
 * RunModalDialog keeps the init procedure and the user data in a DialogRecord and hands that
 * record to ToolkitDialogProc through DialogBoxParamW's parameter. For as long as the dialog runs,
 * the host's palette windows are disabled, and the modal-parent suite is told when the dialog
 * ends. The accessors read from a running dialog: its user data through its record, its items by
 * id, and the document's ruler unit mapped to a toolkit unit.
 */
#include "ui/dialog_funcs.h"

#include <memory>
#include <string_view>

#include "shell/plugin_globals.h"
#include "shell/suites.h"
#include "ui/dialog_records.h"
#include "ui/toolkit_dialog_proc.h"
#include "ui/unit_values.h"

namespace {

// A ruler unit read that fails counts as points.
constexpr int16_t kRulerPoints = 3;

HWND HostMainWindow() {
    HostWindow window = nullptr;
    if (suites::Context) suites::Context->GetMainWindow(&window);
    return static_cast<HWND>(window);
}

// When GetClassNameW fails it returns 0, which gives an empty name, and that window is not treated
// as a palette.
bool IsHostPalette(HWND window) {
    char16_t buffer[256] = {};
    const int length = GetClassNameW(window, buffer, 256);
    const std::u16string_view name(buffer, static_cast<size_t>(length > 0 ? length : 0));
    return name.find(u"OWL.Dock") != std::u16string_view::npos || name.find(u"OWL.Tab") != std::u16string_view::npos;
}

BOOL EnableIfPalette(HWND window, LPARAM enable) {
    if (IsHostPalette(window)) EnableWindow(window, enable ? TRUE : FALSE);
    return TRUE;
}

// EnumChildWindows visits every descendant, so each top-level window and all windows below it are
// checked. Returning TRUE keeps the enumeration going.
BOOL EnableTopLevelAndBelow(HWND window, LPARAM enable) {
    EnableIfPalette(window, enable);
    EnumChildWindows(window, &EnableIfPalette, enable);
    return TRUE;
}

}  // namespace

void EnableHostPaletteWindows(HWND hostWindow, bool enable) {
    if (!hostWindow) return;
    const DWORD thread = GetWindowThreadProcessId(hostWindow, nullptr);
    if (thread) EnumThreadWindows(thread, &EnableTopLevelAndBelow, enable ? 1 : 0);
}

int32_t RunModalDialog(HWND /*owner*/, const char* /*dialogName*/, int32_t resourceId, int32_t /*reserved*/,
                       DialogInitProc init, void* userData, int32_t /*reserved2*/) {
    // DialogBoxParamW returns only after the dialog is gone, so the record lives as long as the
    // dialog procedure can reach it.
    auto record = std::make_unique<DialogRecord>();
    record->initProc = init;
    record->userData = userData;

    EnableHostPaletteWindows(HostMainWindow(), false);
    HostWindow owner = nullptr;
    if (suites::ModalParent) suites::ModalParent->GetModalParent(&owner);
    const INT_PTR result = DialogBoxParamW(gModuleHandle, MAKEINTRESOURCEW(resourceId), static_cast<HWND>(owner),
                                           &ToolkitDialogProc, reinterpret_cast<LPARAM>(record.get()));
    if (suites::ModalParent) suites::ModalParent->ModalDialogEnded();
    // The palettes are enabled again whatever end code the dialog returned.
    EnableHostPaletteWindows(HostMainWindow(), true);
    return static_cast<int32_t>(result);
}

void* DialogGetUserData(HWND dialog) {
    const DialogRecord* record = DialogRecordOf(dialog);
    return record ? record->userData : nullptr;
}

HWND DialogGetItem(HWND dialog, int32_t id) {
    return dialog ? GetDlgItem(dialog, id) : nullptr;
}

int16_t DialogGetDocumentUnits(HWND /*dialog*/) {
    // The unit stays points when there is no Document suite.
    int16_t ruler = kRulerPoints;
    if (suites::Document) suites::Document->GetRulerUnits(&ruler);
    return UnitOfRuler(ruler);
}
