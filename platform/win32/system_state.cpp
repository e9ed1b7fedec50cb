// GetSystemMetrics, GetKeyState, GetTickCount64, monitors with their scale
// factors, SetWindowTheme, the code page conversions and the common controls'
// start-up, with the stand-in's setters for each value.
#include "win32/system_state.h"

#include <map>
#include <string>
#include <vector>

#include "win32/standin.h"
#include "win32/utf.h"
#include "win32/window_store.h"

namespace win32 {

namespace {

// The clock starts at this count and stays there until StandInSetTickCount or
// StandInAdvanceTickCount changes it, so GetTickCount64 answers the same value on every call in
// between.
constexpr ULONGLONG kInitialTickCount = 10'000'000;
constexpr int kPrimaryScale = 100;

// One entry per monitor; the position in SystemState::monitors is the monitor's index, and
// HandleOfMonitor turns that index into a handle.
struct Monitor {
    int scalePercent = kPrimaryScale;  // 0 or less: the scale cannot be read
};

struct SystemState {
    // Metrics and keys missing from these maps read as 0 through GetSystemMetrics and GetKeyState.
    std::map<int, int> metrics;
    std::map<int, SHORT> keys;
    ULONGLONG tickCount = kInitialTickCount;
    std::vector<Monitor> monitors{Monitor{}};  // the first is the primary monitor
    // Only the windows named to StandInSetMonitorScale are here; their descendants and owned
    // windows find the same monitor through AssignedMonitor.
    std::map<HWND, size_t> windowMonitors;
};

const std::map<int, int>& DefaultMetrics() {
    static const std::map<int, int> metrics{
        {SM_CXSCREEN, 1920}, {SM_CYSCREEN, 1080}, {SM_CXVSCROLL, 17},   {SM_CYHSCROLL, 17},
        {SM_CYCAPTION, 23},  {SM_CXBORDER, 1},    {SM_CYBORDER, 1},     {SM_CXICON, 32},
        {SM_CYICON, 32},     {SM_CXSIZE, 36},     {SM_CYSIZE, 22},      {SM_CXSMICON, 16},
        {SM_CYSMICON, 16},   {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4},
    };
    return metrics;
}

SystemState& State() {
    // Allocated once and never deleted, so the state outlives the static destructors of other
    // files; it is built with a copy of the default metrics and every other field at its default.
    static auto* state = new SystemState{DefaultMetrics()};
    return *state;
}

HMONITOR HandleOfMonitor(size_t index) {
    // Index 0 becomes 0x30000 and index 2 becomes 0x30020; MonitorIndexOf reverses this.
    return reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(0x30000 + 16 * index));
}

bool MonitorIndexOf(HMONITOR monitor, size_t* index) {
    const auto value = reinterpret_cast<uintptr_t>(monitor);
    // This rejects values below the base and values whose offset is not a multiple of 16, so
    // 0x30008 is not a monitor.
    if (value < 0x30000 || (value - 0x30000) % 16) return false;
    *index = (value - 0x30000) / 16;
    // 0x30010 gives index 1, but it is a monitor only while at least two monitors exist. The index
    // is written even when the answer is false.
    return *index < State().monitors.size();
}

// The monitor a window was put on, or one of its ancestors or owners was.
bool AssignedMonitor(HWND window, size_t* index) {
    const auto& assigned = State().windowMonitors;
    for (const Window* record = FindWindowRecord(window); record;) {
        const auto found = assigned.find(record->handle);
        if (found != assigned.end()) {
            *index = found->second;
            return true;
        }
        // The parent is tried before the owner. The walk ends at the first handle with no record,
        // such as a top-level window without an owner.
        record = FindWindowRecord(record->parent ? record->parent : record->owner);
    }
    return false;
}

// The desktop window follows the screen size.
void FitDesktopToScreen() {
    if (Window* desktop = FindWindowRecord(Windows().desktop)) {
        // This runs after every metric change, even one unrelated to the screen, so the desktop
        // always matches SM_CXSCREEN by SM_CYSCREEN.
        desktop->rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
}

}  // namespace

double MonitorScaleOf(HWND window) {
    DEVICE_SCALE_FACTOR scale = DEVICE_SCALE_FACTOR_INVALID;
    // With MONITOR_DEFAULTTONEAREST, an unknown window gets the primary monitor. An unreadable
    // scale, meaning a percentage of 0 or less, gives 1.0.
    if (FAILED(GetScaleFactorForMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &scale))) return 1.0;
    // A scale of 150 gives 1.5.
    return static_cast<int>(scale) * 0.01;
}

void ResetSystemState() {
    // Monitors and window assignments go too, so the machine again has one primary monitor at 100
    // and a 1920 by 1080 desktop.
    State() = SystemState{DefaultMetrics()};
    FitDesktopToScreen();
}

}  // namespace win32

extern "C" {

int GetSystemMetrics(int index) {
    const auto& metrics = win32::State().metrics;
    const auto found = metrics.find(index);
    return found == metrics.end() ? 0 : found->second;
}

SHORT GetKeyState(int key) {
    const auto& keys = win32::State().keys;
    const auto found = keys.find(key);
    return found == keys.end() ? 0 : found->second;
}

ULONGLONG GetTickCount64(void) {
    return win32::State().tickCount;
}

HMONITOR MonitorFromWindow(HWND window, DWORD flags) {
    using namespace win32;
    size_t index = 0;
    if (AssignedMonitor(window, &index)) return HandleOfMonitor(index);
    // Only MONITOR_DEFAULTTONULL with an unknown window gets null. A known window with no assigned
    // monitor gets the primary monitor under every flag.
    if (!FindWindowRecord(window) && flags == MONITOR_DEFAULTTONULL) return nullptr;
    return HandleOfMonitor(0);
}

HRESULT GetScaleFactorForMonitor(HMONITOR monitor, DEVICE_SCALE_FACTOR* scale) {
    size_t index = 0;
    if (!scale || !win32::MonitorIndexOf(monitor, &index)) return E_INVALIDARG;
    const int percent = win32::State().monitors[index].scalePercent;
    // A scale set to 0 or below through StandInSetMonitorScale makes the read fail.
    if (percent <= 0) return E_FAIL;
    *scale = static_cast<DEVICE_SCALE_FACTOR>(percent);
    return S_OK;
}

HRESULT SetWindowTheme(HWND window, LPCWSTR subAppName, LPCWSTR subIdList) {
    win32::Window* record = win32::FindWindowRecord(window);
    if (!record) return E_INVALIDARG;
    // Only recorded on the window record; nothing else here reads these fields.
    record->themed = true;
    record->themeSubApp = win32::TextOf(subAppName);
    record->themeIdList = win32::TextOf(subIdList);
    return S_OK;
}

int MultiByteToWideChar(UINT codePage, DWORD /*flags*/, LPCSTR text, int length, LPWSTR buffer, int size) {
    if (!text || (codePage != CP_ACP && codePage != CP_UTF8) || size < 0 || (size > 0 && !buffer)) return 0;
    // A negative length counts the terminator as well, so "ab" gives 3 bytes and an answer of 3
    // units. Only CP_ACP and CP_UTF8 are accepted, and both are read as UTF-8.
    const size_t bytes = length < 0 ? std::char_traits<char>::length(text) + 1 : static_cast<size_t>(length);
    const std::u16string wide = win32::Utf8ToUtf16(std::string_view(text, bytes));
    // A size of 0 asks for the needed count only. A buffer that is too small gets nothing and the
    // answer is 0.
    if (size == 0) return static_cast<int>(wide.size());
    if (wide.size() > static_cast<size_t>(size)) return 0;
    wide.copy(buffer, wide.size());
    return static_cast<int>(wide.size());
}

int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, LPCWSTR text, int length, LPSTR buffer, int size,
                        LPCSTR /*defaultChar*/, BOOL* usedDefaultChar) {
    // Cleared before any check, so a call that fails still reports that no default character was
    // used.
    if (usedDefaultChar) *usedDefaultChar = FALSE;
    if (!text || (codePage != CP_ACP && codePage != CP_UTF8) || size < 0 || (size > 0 && !buffer)) return 0;
    const size_t units = length < 0 ? std::char_traits<char16_t>::length(text) + 1 : static_cast<size_t>(length);
    const std::string bytes = win32::ToCodePage(std::u16string_view(text, units));
    if (size == 0) return static_cast<int>(bytes.size());
    if (bytes.size() > static_cast<size_t>(size)) return 0;
    bytes.copy(buffer, bytes.size());
    return static_cast<int>(bytes.size());
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* /*init*/) {
    return TRUE;
}

void StandInSetSystemMetric(int index, int value) {
    win32::State().metrics[index] = value;
    win32::FitDesktopToScreen();
}

void StandInSetTickCount(ULONGLONG milliseconds) {
    win32::State().tickCount = milliseconds;
}

void StandInAdvanceTickCount(ULONGLONG milliseconds) {
    win32::State().tickCount += milliseconds;
}

void StandInSetKeyState(int key, BOOL pressed, BOOL toggled) {
    // Pressed and toggled together give 0x8001, which is negative as a SHORT, so a test for a
    // value below 0 sees the key held down.
    const int state = (pressed ? 0x8000 : 0) | (toggled ? 0x0001 : 0);
    win32::State().keys[key] = static_cast<SHORT>(state);
}

void StandInSetMonitorScale(HWND window, int percent) {
    using namespace win32;
    SystemState& state = State();
    if (!window) {
        state.monitors[0].scalePercent = percent;
        return;
    }
    const auto found = state.windowMonitors.find(window);
    // A window already given its own monitor has that monitor's scale changed. A first call for a
    // window appends a new monitor, so StandInSetMonitorScale(w, 150) followed by
    // StandInSetMonitorScale(w, 200) leaves two monitors, with w's at 200.
    if (found != state.windowMonitors.end() && found->second != 0) {
        state.monitors[found->second].scalePercent = percent;
        return;
    }
    state.monitors.push_back(Monitor{percent});
    state.windowMonitors[window] = state.monitors.size() - 1;
}

}  // extern "C"
