// System values tests and scripts set: metrics, clock, keys, monitor scales,
// themes, and the code page conversions.
#include <gtest/gtest.h>

#include <string>

#include "win32/standin_fixture.h"

namespace {

class SystemStateTest : public win32_test::StandInTest {};

TEST_F(SystemStateTest, MetricsClockAndKeysAreSettable) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CXSIZE), 36);
    EXPECT_EQ(GetSystemMetrics(9999), 0);
    StandInSetSystemMetric(SM_CXSIZE, 30);
    EXPECT_EQ(GetSystemMetrics(SM_CXSIZE), 30);

    // The tick count moves only when a test moves it. Two reads in a row therefore match, and the
    // later checks can compare exact sums such as start + 299.
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(GetTickCount64(), start) << "the clock stands still";
    StandInAdvanceTickCount(299);
    EXPECT_EQ(GetTickCount64(), start + 299);
    // Setting the count replaces it outright, even with a value lower than before. Here it goes
    // from start + 299 down to 5.
    StandInSetTickCount(5);
    EXPECT_EQ(GetTickCount64(), 5u);

    // GetKeyState keeps the toggle in the low bit and the pressed state in the high bit of its
    // SHORT. A toggled Caps Lock therefore reads exactly 1, and a pressed Shift reads as negative.
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
    standin::SetCapsLock(true);
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 1) << "toggled, not pressed";
    StandInSetKeyState(VK_SHIFT, TRUE, FALSE);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0) << "pressed is the high bit";
    // Reset puts back the key states and the metric changed above, so SM_CXSIZE reads 36 again.
    standin::Reset();
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
    EXPECT_EQ(GetSystemMetrics(SM_CXSIZE), 36);
}

TEST_F(SystemStateTest, MonitorScalesPerWindowAndForNoWindow) {
    const HWND top = TopLevel();
    const HWND child = Child(top, 1);
    const HWND other = TopLevel();
    DEVICE_SCALE_FACTOR scale{};
    ASSERT_EQ(GetScaleFactorForMonitor(MonitorFromWindow(nullptr, MONITOR_DEFAULTTONEAREST), &scale), S_OK);
    EXPECT_EQ(scale, SCALE_100_PERCENT) << "the primary monitor for no window";
    // With MONITOR_DEFAULTTONULL and no window there is no monitor to fall back on, so the answer
    // is null.
    EXPECT_EQ(MonitorFromWindow(nullptr, MONITOR_DEFAULTTONULL), nullptr);

    // A scale set on a top-level window also covers its children. The other top-level window stays
    // on the primary monitor, as the next checks show.
    StandInSetMonitorScale(top, 150);
    ASSERT_EQ(GetScaleFactorForMonitor(MonitorFromWindow(child, MONITOR_DEFAULTTONEAREST), &scale), S_OK);
    EXPECT_EQ(scale, SCALE_150_PERCENT) << "children are on their window's monitor";
    EXPECT_EQ(MonitorFromWindow(other, MONITOR_DEFAULTTONEAREST), MonitorFromWindow(nullptr, MONITOR_DEFAULTTONEAREST));

    // A scale of 0 leaves the window's monitor with no valid factor, so the query fails.
    StandInSetMonitorScale(top, 0);
    EXPECT_NE(GetScaleFactorForMonitor(MonitorFromWindow(top, MONITOR_DEFAULTTONEAREST), &scale), S_OK);
    // A null window sets the scale of the primary monitor, which `other` shares.
    StandInSetMonitorScale(nullptr, 125);
    ASSERT_EQ(GetScaleFactorForMonitor(MonitorFromWindow(other, MONITOR_DEFAULTTONEAREST), &scale), S_OK);
    EXPECT_EQ(scale, SCALE_125_PERCENT);
    // A handle that MonitorFromWindow never gave out is refused with E_INVALIDARG.
    EXPECT_EQ(GetScaleFactorForMonitor(reinterpret_cast<HMONITOR>(0x1234), &scale), E_INVALIDARG);
}

TEST_F(SystemStateTest, ThemeRemovalIsRecorded) {
    const HWND box = Child(TopLevel(), 23, u"Button");
    // Both strings start non-empty, so the later checks prove that WindowTheme wrote them. The
    // false answer before any SetWindowTheme call leaves them as they are.
    std::u16string subApp = u"x", idList = u"x";
    EXPECT_FALSE(standin::WindowTheme(box, &subApp, &idList));
    EXPECT_EQ(SetWindowTheme(box, u"", u""), S_OK);
    ASSERT_TRUE(standin::WindowTheme(box, &subApp, &idList));
    EXPECT_EQ(subApp, u"");
    EXPECT_EQ(idList, u"");
    EXPECT_EQ(SetWindowTheme(nullptr, u"", u""), E_INVALIDARG);
}

TEST_F(SystemStateTest, CodePageConversionsAreUtf8) {
    char16_t wide[8] = {};
    // The first character takes three UTF-8 bytes but one UTF-16 unit. With 'a' and the terminator
    // that makes 3 units.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "雕a", -1, nullptr, 0), 3) << "the terminator counts";
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "雕a", -1, wide, 8), 3);
    EXPECT_EQ(std::u16string(wide), u"雕a");
    // With a length of -1, "abcd" needs 5 units including the terminator. A buffer of 2 makes the
    // call fail with 0 instead of writing a part.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcd", -1, wide, 2), 0) << "a buffer too small fails";
    char narrow[8] = {};
    // With an explicit length of 1 no terminator is counted, so the character needs exactly 3
    // bytes. That is why the 2-byte buffer on the next line fails.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"雕", 1, nullptr, 0, nullptr, nullptr), 3);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"雕", 1, narrow, 2, nullptr, nullptr), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xFF", 1, wide, 8), 1);
    EXPECT_EQ(wide[0], 0xFFFD) << "invalid bytes become the replacement character";
    // A code page named by number is refused. Only CP_ACP, read as UTF-8, and UTF-8 itself
    // convert.
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", 1, wide, 8), 0) << "only the system code page and UTF-8";
}

}  // namespace
