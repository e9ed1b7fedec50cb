/*
 * Answers theme colors for the single panel scheme, 1, through ThemeColorOf, and whether the host
 * runs dark; another scheme, a null out-pointer or an unknown element answers kHostErrBadParam.
 */
#include "host/interface_theme.h"
#include "host/host.h"
#include "host/suites/installers.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

constexpr int32_t kPanelScheme = 1;

HostErr GetThemeColor(int32_t scheme, int32_t element, HostThemeColor* color) {
    if (scheme != kPanelScheme || !color) return kHostErrBadParam;
    return ThemeColorOf(element, color) ? kHostOK : kHostErrBadParam;
}

int32_t IsDarkInterface() { return Host::Current().darkInterface ? 1 : 0; }

}  // namespace

void Install(HostUserInterfaceThemeSuite& table) {
    table.GetThemeColor = &GetThemeColor;
    table.IsDarkInterface = &IsDarkInterface;
}

}  // namespace host
