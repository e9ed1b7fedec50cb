/*
 * Serves the user suite: unit values formatted and parsed into host strings, alerts, cursor
 * managers and the interface language. Each string it answers is a new handle from NewUString.
 * Alerts are kept as UTF-8 in the host's alerts list. A cursor manager is a record in the host's
 * cursorManagers table tied to the plug-in that made it, and SetCursor accepts only cursor ids
 * that resolve to an image of that plug-in's module.
 */
#include "host/host.h"
#include "host/module_images.h"
#include "host/plugin_module.h"
#include "host/suites/installers.h"
#include "host/text.h"
#include "host/unit_text.h"
#include "host/ustring.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

HostErr FormatValue(double value, int32_t precision, HostUString* text) {
    if (!text) return kHostErrBadParam;
    *text = NewUString(FormatUnitValue(value, precision));
    return kHostOK;
}

HostErr ParseValue(HostUString text, const HostUnitRecord* unit, HostUString* canonical, int32_t* word,
                   double* value) {
    if (!IsUStringHandle(text)) return kHostErrBadHandle;
    if (!unit || !canonical || !value) return kHostErrBadParam;
    std::u16string shown;
    ParseUnitText(UStringText(text), *unit, value, &shown);
    *canonical = NewUString(std::move(shown));
    // Word, when asked for, is always set to 0.
    if (word) *word = 0;
    return kHostOK;
}

HostErr ShowAlert(HostUString text) {
    if (!IsUStringHandle(text)) return kHostErrBadHandle;
    Host::Current().alerts.push_back(Utf16ToUtf8(UStringText(text)));
    return kHostOK;
}

HostErr CreateCursorManager(HostPluginRef plugin, HostCursorManager* manager) {
    // The plug-in ref must name a known module; the record keeps the ref so SetCursor can look up
    // that module's images later.
    if (!PluginModule::FromRef(plugin) || !manager) return kHostErrBadParam;
    auto record = std::make_unique<CursorManagerRecord>();
    record->plugin = plugin;
    *manager = Host::Current().cursorManagers.Add<HostCursorManager>(std::move(record));
    return kHostOK;
}

HostErr SetCursor(int32_t cursorId, HostCursorManager manager) {
    CursorManagerRecord* record = Host::Current().cursorManagers.Find(manager);
    if (!record) return kHostErrBadHandle;
    // The cursor is an image of the module that made the manager.
    const PluginModule* module = PluginModule::FromRef(record->plugin);
    std::string file;
    // An id with no image in the module is refused and leaves the cursor set before in place.
    if (!module || !ResolveModuleImage(module->Instance(), cursorId, &file, nullptr)) return kHostErrBadParam;
    record->cursor = cursorId;
    record->cursorFile = file;
    return kHostOK;
}

HostErr DisposeCursorManager(HostCursorManager manager) {
    return Host::Current().cursorManagers.Remove(manager) ? kHostOK : kHostErrBadHandle;
}

HostErr GetInterfaceLanguage(HostUString* language) {
    if (!language) return kHostErrBadParam;
    *language = NewUString(Utf8ToUtf16(Host::Current().Options().language));
    return kHostOK;
}

}  // namespace

void Install(HostUserSuite& table) {
    table.FormatValue = &FormatValue;
    table.ShowAlert = &ShowAlert;
    table.ParseValue = &ParseValue;
    table.CreateCursorManager = &CreateCursorManager;
    table.SetCursor = &SetCursor;
    table.DisposeCursorManager = &DisposeCursorManager;
    table.GetInterfaceLanguage = &GetInterfaceLanguage;
}

}  // namespace host
