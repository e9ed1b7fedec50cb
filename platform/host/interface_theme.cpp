/*
 * Answers the gray of two theme elements from a light or dark palette picked by the host's
 * darkInterface flag. It also flips that flag, and when the flag changes it sends a notify message
 * to the started module's brightness notifiers.
 */
#include "host/interface_theme.h"

#include <vector>

#include "host/host.h"
#include "host/plugin_module.h"

namespace host {

namespace {

constexpr char kBrightnessNotifier[] = "AI UI Brightness Changed Notifier";

// Gray levels (0..1) of the static background and the static text.
struct Palette {
    double background;
    double text;
};
constexpr Palette kLight{0.94, 0.1};
constexpr Palette kDark{0.2, 0.85};

}  // namespace

bool ThemeColorOf(int32_t element, HostThemeColor* color) {
    const Palette& palette = Host::Current().darkInterface ? kDark : kLight;
    double level = 0;
    switch (element) {
        case kHostThemeStaticBackground:
            level = palette.background;
            break;
        case kHostThemeStaticText:
            level = palette.text;
            break;
        default:
            return false;
    }
    *color = HostThemeColor{1.0, level, level, level};
    return true;
}

int SetInterfaceBrightness(bool dark) {
    Host& host = Host::Current();
    if (host.darkInterface == dark) return 0;
    host.darkInterface = dark;
    PluginModule* module = host.Module();
    if (!module || !module->Started()) return 0;
    // Notifiers are gathered before any Send, so plug-in code runs only after the walk over the
    // table ends.
    std::vector<const NotifierRecord*> notifiers;
    host.notifiers.ForEach([&](const NotifierRecord& n) {
        if (n.plugin == module->Ref() && n.type == kBrightnessNotifier) notifiers.push_back(&n);
    });
    for (const NotifierRecord* n : notifiers)
        module->Send("AI Notifier", "AI Notify", const_cast<NotifierRecord*>(n));
    return static_cast<int>(notifiers.size());
}

}  // namespace host
