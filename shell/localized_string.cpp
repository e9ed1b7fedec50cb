/*
 * Defines the module's plug-in globals and loads string resources with the language offset added
 * to each id. Loaded alert texts are filled by plain substitution and shown through the host.
 */
#include "shell/localized_string.h"

#include "shell/host_string.h"
#include "shell/plugin_globals.h"
#include "shell/suites.h"

HostPluginRef gPluginRef = nullptr;
HMODULE gModuleHandle = nullptr;
int32_t gLanguageOffset = 0;

int LoadLocalizedStringA(HMODULE module, uint32_t id, char* buffer, int size) {
    // For example, with an offset of 1000, id 20 loads resource 1020.
    return LoadStringA(module, id + static_cast<uint32_t>(gLanguageOffset), buffer, size);
}

int LoadLocalizedStringW(HMODULE module, uint32_t id, char16_t* buffer, int size) {
    return LoadStringW(module, id + static_cast<uint32_t>(gLanguageOffset), buffer, size);
}

namespace {

// Alert texts with their values filled in stay below this many bytes.
constexpr int kAlertTextSize = 512;

// The text with its marks replaced by the values in order.
std::string FillIn(const char* text, std::initializer_list<std::string> values) {
    std::string out = text;
    size_t from = 0;
    for (const std::string& value : values) {
        const size_t at = out.find('%', from);
        if (at == std::string::npos) break;
        // For example, "Saved %llu of %s" with the values "3" and "a" gives "Saved 3 of a"; any
        // other mark is replaced as the single % character.
        const size_t length = out.compare(at, 4, "%llu") == 0 ? 4 : out.compare(at, 2, "%s") == 0 ? 2 : 1;
        out.replace(at, length, value);
        // Searching resumes after the inserted value, so a % inside a value is never taken for a
        // mark.
        from = at + value.size();
    }
    return out;
}

}  // namespace

void ShowAlertText(const char* text) {
    const HostString alert = HostString::FromCString(text);
    suites::User->ShowAlert(alert.Handle());
}

bool ShowLocalizedAlert(int32_t stringId, std::initializer_list<std::string> values) {
    char format[kAlertTextSize] = {};
    if (LoadLocalizedStringA(gModuleHandle, static_cast<uint32_t>(stringId), format, kAlertTextSize) <= 0)
        return false;
    ShowAlertText(FillIn(format, values).c_str());
    return true;
}
