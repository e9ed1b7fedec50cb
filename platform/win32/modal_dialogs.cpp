// DialogBoxParamW and EndDialog: the modal loop. The owner is disabled while
// the dialog runs; inside the loop posted messages are dispatched and, when
// none is waiting, the next queued user action is played. A dialog whose
// actions run out is answered with Cancel (and reported), so no loop waits for
// a user who is not there. When the loop ends, the dialog is hidden (the
// control with the focus loses it, as on Win32), the owner is enabled again
// and the dialog is destroyed.
#include <string>

#include "win32/action_queue.h"
#include "win32/dialogs.h"
#include "win32/window_store.h"

namespace win32 {

namespace {

bool Ended(HWND dialog) {
    const Window* window = FindWindowRecord(dialog);
    return !window || !window->dialog || window->dialog->ended;
}

std::u16string NameOfTemplate(LPCWSTR name) {
    if (!name) return u"(in memory)";
    if (IS_INTRESOURCE(name)) {
        const std::string digits = std::to_string(reinterpret_cast<uintptr_t>(name));
        return std::u16string(digits.begin(), digits.end());
    }
    return std::u16string(name);
}

INT_PTR RunModalLoop(HWND dialog, HWND owner, std::u16string templateName) {
    if (owner) EnableWindow(owner, FALSE);
    ModalFrame* frame = nullptr;
    if (!Ended(dialog)) {
        ShowWindow(dialog, SW_SHOW);
        SetActiveWindow(dialog);
        frame = BeginModalFrame(dialog, std::move(templateName));
    }
    while (!Ended(dialog)) {
        if (PumpOnePostedMessage()) continue;
        if (RunNextAction(frame)) continue;
        NoteRanDry(frame);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        if (!Ended(dialog)) EndDialog(dialog, IDCANCEL);
    }
    const Window* window = FindWindowRecord(dialog);
    const INT_PTR result = window && window->dialog ? window->dialog->result : IDCANCEL;
    if (frame) EndModalFrame(frame, result);
    if (owner) EnableWindow(owner, TRUE);
    if (IsWindow(dialog)) {
        ShowWindow(dialog, SW_HIDE);
        if (owner && IsWindow(owner)) SetActiveWindow(TopLevelOf(owner));
        DestroyWindow(dialog);
    }
    return result;
}

}  // namespace

}  // namespace win32

extern "C" {

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam) {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    if (!win32::FindDialogResource(instance, templateName, &bytes, &size)) return -1;
    const HWND dialog = win32::CreateDialogFromBytes(instance, bytes, size, owner, proc, initParam, true);
    if (!dialog) return -1;
    return win32::RunModalLoop(dialog, owner, win32::NameOfTemplate(templateName));
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner, DLGPROC proc,
                                LPARAM initParam) {
    const HWND dialog =
        win32::CreateDialogFromBytes(instance, reinterpret_cast<const uint8_t*>(dialogTemplate),
                                     win32::kUnboundedTemplateSize, owner, proc, initParam, true);
    if (!dialog) return -1;
    return win32::RunModalLoop(dialog, owner, win32::NameOfTemplate(nullptr));
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    win32::Window* window = win32::FindWindowRecord(dialog);
    if (!window || !window->dialog) return FALSE;
    window->dialog->ended = true;
    window->dialog->result = result;
    return TRUE;
}

}  // extern "C"
