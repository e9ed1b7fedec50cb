// Posted messages: one queue for the user-interface thread, read in the order
// they were posted.
#include <deque>

#include "win32/message_queue.h"
#include "win32/window_store.h"

namespace win32 {

namespace {

std::deque<MSG>& Queue() {
    static auto* queue = new std::deque<MSG>;
    return *queue;
}

bool Matches(const MSG& message, HWND window, UINT first, UINT last) {
    if (window && message.hwnd != window) return false;
    if (first == 0 && last == 0) return true;
    return message.message >= first && message.message <= last;
}

}  // namespace

size_t PostedMessageCount() {
    return Queue().size();
}

void ClearPostedMessages() {
    Queue().clear();
}

}  // namespace win32

extern "C" {

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !IsWindow(window)) return FALSE;
    MSG posted{window, message, wParam, lParam, static_cast<DWORD>(GetTickCount64()), {}};
    win32::Queue().push_back(posted);
    return TRUE;
}

BOOL PeekMessageW(LPMSG message, HWND window, UINT first, UINT last, UINT remove) {
    auto& queue = win32::Queue();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!win32::Matches(*it, window, first, last)) continue;
        if (message) *message = *it;
        if (remove & PM_REMOVE) queue.erase(it);
        return TRUE;
    }
    return FALSE;
}

BOOL TranslateMessage(const MSG* /*message*/) {
    // Typed characters arrive as WM_CHAR of their own; nothing to translate.
    return FALSE;
}

LRESULT DispatchMessageW(const MSG* message) {
    if (!message || !message->hwnd) return 0;
    return SendMessageW(message->hwnd, message->message, message->wParam, message->lParam);
}

}  // extern "C"
