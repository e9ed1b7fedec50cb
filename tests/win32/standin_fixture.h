// A clean stand-in for every test (no windows, GDI objects, menus, queued
// actions or reports left from another), and a window class that records the
// messages it receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/standin.h"
#include "win32/windows.h"

namespace win32_test {

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Messages received by windows of the class "Recorder", oldest first.
inline std::vector<Received>& ReceivedMessages() {
    static std::vector<Received> received;
    return received;
}

inline LRESULT RecorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ReceivedMessages().push_back({window, message, wParam, lParam});
    return DefWindowProcW(window, message, wParam, lParam);
}

inline void RegisterRecorderClass() {
    WNDCLASSW recorder{};
    recorder.lpfnWndProc = &RecorderProc;
    recorder.lpszClassName = u"Recorder";
    RegisterClassW(&recorder);
}

// The received messages of one kind, in order.
inline std::vector<Received> ReceivedOf(UINT message) {
    std::vector<Received> found;
    for (const Received& received : ReceivedMessages()) {
        if (received.message == message) found.push_back(received);
    }
    return found;
}

class StandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        standin::Reset();
        RegisterRecorderClass();
        ReceivedMessages().clear();
    }
    void TearDown() override { standin::Reset(); }

    HWND TopLevel(DWORD style = WS_POPUP | WS_VISIBLE, int width = 400, int height = 300) {
        return CreateWindowExW(0, u"Recorder", u"top", style, 100, 50, width, height, nullptr, nullptr, nullptr,
                               nullptr);
    }
    HWND Child(HWND parent, int id, LPCWSTR className = u"Recorder", DWORD style = WS_VISIBLE) {
        return CreateWindowExW(0, className, u"", WS_CHILD | style, 10, 20, 100, 30, parent,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    }
};

}  // namespace win32_test
