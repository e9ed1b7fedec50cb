// The stand-in's windows: every window's record, found by handle, and the
// thread-wide window state (focus, active window, desktop). Internal to
// platform/win32.
//
// All of it belongs to the user-interface thread. A record stays at its address
// until its window is destroyed; code that sends a message must look the window
// up again afterwards, since the message may have destroyed it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "win32/windows.h"

namespace win32 {

// State of a built-in control class, kept by the class's own procedure.
struct ControlState {
    virtual ~ControlState() = default;
};

// What a dialog window keeps besides its window record.
struct DialogState {
    DLGPROC proc = nullptr;
    LONG_PTR messageResult = 0;  // DWLP_MSGRESULT
    LONG_PTR user = 0;           // DWLP_USER
    // Pixels per 4 horizontal and per 8 vertical dialog units.
    int baseWidth = 8;
    int baseHeight = 16;
    double scale = 1.0;
    int defaultId = 0;  // from DM_SETDEFID; 0 when none was set
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
};

struct Window {
    HWND handle = nullptr;
    std::u16string className;  // as the class was registered
    WNDPROC classProc = nullptr;
    WNDPROC proc = nullptr;  // the current procedure: the class's or a subclass
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    HWND parent = nullptr;  // child windows only
    HWND owner = nullptr;   // top-level windows only
    HINSTANCE instance = nullptr;
    DWORD threadId = 0;
    std::u16string text;
    RECT rect{};  // in the parent's client coordinates, or the screen's for a top-level window
    LONG_PTR userData = 0;
    int lineHeight = 16;  // of the window's font, in pixels
    bool redraw = true;
    bool invalid = false;  // invalidated since the last paint
    int paints = 0;        // WM_PAINT messages delivered
    HRGN region = nullptr;
    bool themed = false;  // SetWindowTheme was called
    std::u16string themeSubApp;
    std::u16string themeIdList;
    std::vector<std::pair<std::u16string, HANDLE>> properties;
    std::vector<HWND> children;  // in creation order, which is also the tab order
    bool destroying = false;
    std::unique_ptr<ControlState> control;
    std::unique_ptr<DialogState> dialog;
};

class WindowStore {
public:
    // The window behind a handle, or null for null, unknown and destroyed handles.
    Window* Find(HWND handle) const;
    // Adds a record and answers its new handle; the record is linked to its parent
    // (or to the top-level list) by the caller through Link.
    HWND Add(std::unique_ptr<Window> window);
    void Link(Window& window);
    // Unlinks and deletes the record.
    void Remove(HWND handle);

    const std::vector<HWND>& TopLevel() const { return topLevel_; }
    size_t Count() const { return windows_.size(); }
    std::vector<HWND> AllHandles() const;

    HWND focus = nullptr;
    HWND active = nullptr;
    HWND desktop = nullptr;

private:
    std::unordered_map<HWND, std::unique_ptr<Window>> windows_;
    std::vector<HWND> topLevel_;
    uintptr_t nextHandle_ = 0x10000;
};

// The thread's windows; never destroyed.
WindowStore& Windows();
inline Window* FindWindowRecord(HWND handle) { return Windows().Find(handle); }

// The control state of a window when it is of type T, or null.
template <class T>
T* StateOf(HWND handle) {
    Window* window = FindWindowRecord(handle);
    return window ? dynamic_cast<T*>(window->control.get()) : nullptr;
}

// The id of the calling thread, as GetCurrentThreadId answers it.
DWORD CurrentThreadId();
// Takes the focus away (to no window) when it lies in the window or below it.
void ReleaseFocusWithin(HWND window);

// Whether `window` is `ancestor` or lies below it.
bool IsSelfOrDescendant(HWND ancestor, HWND window);
// The window's top-level ancestor (itself when top-level).
HWND TopLevelOf(HWND window);
// Whether the window and every ancestor are enabled and visible: what it takes
// for the user to reach it with the mouse or keyboard.
bool IsReachable(HWND window);
// The window's rectangle in screen coordinates.
RECT ScreenRectOf(const Window& window);
// Sends WM_COMMAND with a notification code to the control's parent.
void NotifyParentCommand(HWND control, int code);
// Sends WM_NOTIFY with an NMHDR-headed record to the control's parent.
LRESULT NotifyParent(HWND control, NMHDR* header, UINT code);

// Case-insensitive comparison of class and property names (ASCII folding).
bool NamesEqual(std::u16string_view a, std::u16string_view b);
// A null-terminated 16-bit text as a string; null reads as empty.
std::u16string TextOf(LPCWSTR text);
// Copies text into a buffer of `size` units, cut to size - 1 without splitting
// a surrogate pair, terminated; answers the units copied (0 for size 0).
int CopyText(std::u16string_view text, LPWSTR buffer, int size);
// UTF-8 and UTF-16 conversions of the A functions; invalid UTF-8 becomes U+FFFD.
std::u16string FromCodePage(std::string_view text);
std::string ToCodePage(std::u16string_view text);

}  // namespace win32
