// CreateWindowExW and DestroyWindow: a window's record from creation (WM_NCCREATE,
// WM_CREATE) to destruction (owned windows first, then WM_DESTROY, the children,
// WM_NCDESTROY), and the desktop window.
#include <unistd.h>

#include <sys/syscall.h>

#include "win32/gdi_objects.h"
#include "win32/window_classes.h"
#include "win32/window_store.h"

namespace win32 {

namespace {

constexpr int kDefaultTopLevelWidth = 640;
constexpr int kDefaultTopLevelHeight = 480;

// CW_USEDEFAULT and missing sizes, as Win32 fills them in.
RECT InitialRect(DWORD style, int x, int y, int width, int height) {
    const bool child = (style & WS_CHILD) != 0;
    // A default x puts the window at 0,0 and ignores y. A default width gives a top-level window
    // 640 by 480 and a child 0 by 0, with the height argument ignored.
    if (x == CW_USEDEFAULT) x = 0, y = 0;
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : kDefaultTopLevelWidth;
        height = child ? 0 : kDefaultTopLevelHeight;
    }
    // Negative sizes clamp to zero, so right and bottom are never less than left and top.
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    return RECT{x, y, x + width, y + height};
}

void DestroyOwnedWindows(HWND owner) {
    // Owned windows are gathered before any is destroyed, because each DestroyWindow changes the
    // top-level list. Only top-level windows are checked for an owner.
    std::vector<HWND> owned;
    for (HWND top : Windows().TopLevel()) {
        const Window* record = FindWindowRecord(top);
        if (record && record->owner == owner) owned.push_back(top);
    }
    for (HWND window : owned) DestroyWindow(window);
}

// Sends WM_DESTROY to the window and, after it, destroys its children; answers
// the children still to be finished with WM_NCDESTROY, deepest first.
void DestroyTree(HWND handle, std::vector<HWND>* finished) {
    Window* window = FindWindowRecord(handle);
    if (!window) return;
    // The flag is set before WM_DESTROY so that DestroyWindow, called on this window from a
    // handler, returns FALSE instead of starting over.
    window->destroying = true;
    SendMessageW(handle, WM_DESTROY, 0, 0);
    // The handler may have removed the window, so the record is looked up again.
    window = FindWindowRecord(handle);
    if (!window) return;
    // Children are copied because destroying one changes the parent's list. A child already being
    // destroyed is skipped.
    const std::vector<HWND> children = window->children;
    for (HWND child : children) {
        if (Window* record = FindWindowRecord(child); record && !record->destroying) DestroyTree(child, finished);
    }
    // The handle goes in after its children, so `finished` lists the deepest windows first.
    finished->push_back(handle);
}

}  // namespace

DWORD CurrentThreadId() {
    // Computed once per thread from the Linux thread id and cached in a thread_local.
    static const thread_local DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
    return id;
}

}  // namespace win32

extern "C" {

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    using namespace win32;
    // Only class names are accepted; an integer atom gives null.
    if (!className || IS_INTRESOURCE(className)) return nullptr;
    const WindowClass* windowClass = FindWindowClass(className);
    if (!windowClass) return nullptr;
    const bool child = (style & WS_CHILD) != 0;
    // A child needs an existing parent. A top-level window's parent, when given, must exist, and
    // that parent's top-level window becomes the owner.
    if (child && !FindWindowRecord(parent)) return nullptr;
    if (!child && parent && !FindWindowRecord(parent)) return nullptr;

    auto window = std::make_unique<Window>();
    window->className = windowClass->name;
    window->classProc = windowClass->proc;
    window->proc = windowClass->proc;
    window->style = style;
    window->exStyle = exStyle;
    window->instance = instance;
    window->threadId = CurrentThreadId();
    window->text = TextOf(title && !IS_INTRESOURCE(title) ? title : nullptr);
    window->rect = InitialRect(style, x, y, width, height);
    if (child) {
        window->parent = parent;
        // For a child, the menu argument is the control id.
        window->id = static_cast<int>(reinterpret_cast<intptr_t>(menuOrId));
        window->lineHeight = FindWindowRecord(parent)->lineHeight;
    } else {
        window->owner = parent ? TopLevelOf(parent) : nullptr;
    }
    WindowStore& store = Windows();
    Window& record = *window;
    // The window is stored and linked before any message, so FindWindowRecord already finds it
    // inside WM_NCCREATE.
    const HWND handle = store.Add(std::move(window));
    store.Link(record);

    // Field order follows CREATESTRUCTW, from lpCreateParams first to dwExStyle last.
    CREATESTRUCTW create{param, instance, menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
                         title, className, exStyle};
    // A zero answer to WM_NCCREATE, or -1 to WM_CREATE, destroys the window and fails. WM_CREATE
    // is not sent when WM_NCCREATE fails.
    if (!SendMessageW(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) ||
        SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    // A creation handler that destroyed the window itself also makes the call answer null.
    return FindWindowRecord(handle) ? handle : nullptr;
}

BOOL DestroyWindow(HWND handle) {
    using namespace win32;
    Window* window = FindWindowRecord(handle);
    // An unknown window, the desktop and a window already being destroyed all give FALSE.
    if (!window || window->destroying || handle == Windows().desktop) return FALSE;
    window->destroying = true;
    // The focus is released within the tree, and activation passes to the owner, before WM_DESTROY
    // goes out.
    ReleaseFocusWithin(handle);
    if (Windows().active == handle) SetActiveWindow(window->owner);
    // Owned windows go first, each through its own full DestroyWindow.
    DestroyOwnedWindows(handle);
    std::vector<HWND> finished;
    DestroyTree(handle, &finished);
    // WM_NCDESTROY goes out deepest first. Each window's region is deleted and its record removed
    // right after its own message.
    for (HWND done : finished) {
        SendMessageW(done, WM_NCDESTROY, 0, 0);
        if (Window* record = FindWindowRecord(done)) DeleteOwnedRegion(record->region);
        Windows().Remove(done);
    }
    return TRUE;
}

BOOL IsWindow(HWND window) {
    return win32::FindWindowRecord(window) ? TRUE : FALSE;
}

HWND GetDesktopWindow(void) {
    using namespace win32;
    WindowStore& store = Windows();
    // The desktop is made on first request, sized to the screen metrics, and added to the store
    // without Link.
    if (!store.desktop) {
        auto desktop = std::make_unique<Window>();
        desktop->className = u"#32769";
        desktop->classProc = &DefWindowProcW;
        desktop->proc = &DefWindowProcW;
        desktop->style = WS_VISIBLE;
        desktop->threadId = CurrentThreadId();
        desktop->rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        store.desktop = store.Add(std::move(desktop));
    }
    return store.desktop;
}

}  // extern "C"
