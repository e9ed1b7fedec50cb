// The "Static" class: labels and pictures (STM_SETIMAGE). A picture the dialog
// manager loaded for the control is deleted with it; one the program set stays
// the program's.
#include "win32/controls.h"
#include "win32/window_classes.h"
#include "win32/window_store.h"

namespace win32 {

namespace {

// ownsImage is set only through MarkStaticImageOwned; only an owned image is deleted, by its
// imageType.
struct StaticState : ControlState {
    HANDLE image = nullptr;
    UINT imageType = IMAGE_BITMAP;
    bool ownsImage = false;
};

// A bitmap goes to DeleteObject and any other image type to DestroyIcon; afterwards the control
// holds no image.
void DeleteImage(StaticState& state) {
    if (!state.ownsImage || !state.image) return;
    if (state.imageType == IMAGE_BITMAP) {
        DeleteObject(state.image);
    } else {
        DestroyIcon(static_cast<HICON>(state.image));
    }
    state.image = nullptr;
    state.ownsImage = false;
}

}  // namespace

void MarkStaticImageOwned(HWND control) {
    // Marks whatever image is set now; with no image nothing is owned, so an image the program
    // sets later stays the program's.
    if (StaticState* state = StateOf<StaticState>(control)) state->ownsImage = state->image != nullptr;
}

LRESULT StaticProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowRecord(control);
    if (!window) return 0;
    if (message == WM_NCCREATE) {
        window->control = std::make_unique<StaticState>();
        return TRUE;
    }
    StaticState* state = StateOf<StaticState>(control);
    if (!state) return DefWindowProcW(control, message, wParam, lParam);
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case STM_SETIMAGE: {
            HANDLE old = state->image;
            // An owned old image is deleted and the caller gets null back, because that handle is
            // gone; a program-set old image is returned to the program. The new image starts
            // unowned, since ownsImage was already false or cleared by DeleteImage.
            if (state->ownsImage) {
                DeleteImage(*state);
                old = nullptr;
            }
            state->image = reinterpret_cast<HANDLE>(lParam);
            state->imageType = static_cast<UINT>(wParam);
            return reinterpret_cast<LRESULT>(old);
        }
        case STM_GETIMAGE:
            return reinterpret_cast<LRESULT>(state->image);
        case WM_DESTROY:
            // Only an owned image is freed when the control is destroyed.
            DeleteImage(*state);
            return 0;
        default:
            return DefWindowProcW(control, message, wParam, lParam);
    }
}

}  // namespace win32
