// AI User Interface Theme Suite.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostUserInterfaceThemeSuite = "AI User Interface Theme Suite";
constexpr int32_t kHostUserInterfaceThemeSuiteVersion = 2;

// Theme elements asked for.
enum HostThemeElement : int32_t {
    kHostThemeStaticBackground = 0,
    kHostThemeStaticText = 1,
};

// A theme colour; red, green and blue in 0..1.
struct HostThemeColor {
    double alpha;  // 1.0
    double red, green, blue;
};

struct HostUserInterfaceThemeSuite {
    // 0: the colour of a theme element; callers pass scheme 1.
    HostErr (*GetThemeColor)(int32_t scheme, int32_t element, HostThemeColor* color);
    // 1: answers non-zero when the host's interface is dark.
    int32_t (*IsDarkInterface)(void);
};
HOST_SUITE_SLOT(HostUserInterfaceThemeSuite, GetThemeColor, 0);
HOST_SUITE_SLOT(HostUserInterfaceThemeSuite, IsDarkInterface, 1);
HOST_SUITE_SIZE(HostUserInterfaceThemeSuite, 2);
