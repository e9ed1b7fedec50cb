/*
 * Turns parsed script actions into calls on the host. Each verb maps to a function that takes the
 * context, the action and an error string, and returns false with the error filled when it fails.
 * RunAction looks the verb up in one map, merged on first use from these session verbs and the
 * other action tables. Session verbs load the plug-in module lazily through NeedModule and send it
 * selector messages. Each answer is printed through CodeText, so the output records every result
 * code in order.
 */
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>

#include "host/cli/action_table.h"
#include "host/cli/preview_actions.h"
#include "host/cli/registration_report.h"
#include "host/cli/script.h"
#include "host/host.h"
#include "host/notification_delivery.h"
#include "host/plugin_module.h"
#include "host/undo_steps.h"
#include "sdk/result_codes.h"

namespace host {

// Prints the code as a number. When all four of its bytes are printable ASCII, it also prints them
// as four characters in quotes, highest byte first. Zero is never quoted, and a code with any byte
// outside 0x20 to 0x7E shows the number alone.
std::string CodeText(HostErr code) {
    std::ostringstream out;
    out << code;
    const auto u = static_cast<uint32_t>(code);
    std::string chars;
    for (int shift = 24; shift >= 0; shift -= 8) chars.push_back(static_cast<char>((u >> shift) & 0xFF));
    bool printable = true;
    for (char c : chars) printable = printable && c >= 0x20 && c < 0x7F;
    if (printable && code != 0) out << " '" << chars << "'";
    return out.str();
}

// Arity check shared by the verbs: the count must match exactly, so extra arguments fail the same
// way as missing ones.
bool NeedArgs(const ScriptAction& action, size_t count, std::string* error) {
    if (action.args.size() == count) return true;
    *error = "'" + action.verb + "' takes " + std::to_string(count) + " argument(s)";
    return false;
}

// Loads the module from context.modulePath on first need and hands it to the host, so later calls
// reuse it. A failed load returns false without setting a module, and the next action that needs
// it tries again.
bool NeedModule(ScriptContext& context, std::string* error) {
    if (context.host->Module()) return true;
    auto module = PluginModule::Load(context.modulePath, error);
    if (!module) return false;
    context.host->SetModule(std::move(module));
    return true;
}

namespace {

bool Send(ScriptContext& context, const char* caller, const char* selector, std::string* error) {
    if (!NeedModule(context, error)) return false;
    // The answer line is printed before the code is checked, so a failing selector still shows in
    // the output next to the error.
    const HostErr result = context.host->Module()->Send(caller, selector);
    *context.out << caller << "/" << selector << ": " << CodeText(result) << "\n";
    if (result != 0) {
        *error = std::string(caller) + "/" + selector + " answered " + CodeText(result);
        return false;
    }
    return true;
}

// Chooses the menu item the plug-in added under the name, as a user chooses it
// in the host's menu: "AI Menu"/"AI Go" with the item; says whether the item
// is checked afterwards.
bool ChooseMenuItem(ScriptContext& context, const std::string& name, std::string* error) {
    if (!NeedModule(context, error)) return false;
    const HostPluginRef plugin = context.host->Module()->Ref();
    HostMenuItem item = nullptr;
    // Takes the first record this plug-in added under exactly that name. The handle passed to the
    // plug-in is the record's own address.
    context.host->menuItems.ForEach([&](const MenuItemRecord& record) {
        if (!item && record.plugin == plugin && record.name == name)
            item = reinterpret_cast<HostMenuItem>(const_cast<MenuItemRecord*>(&record));
    });
    if (!item) {
        *error = "the plug-in added no menu item named '" + name + "'";
        return false;
    }
    HostErr result = kHostOK;
    {
        // PluginCall and UserStep live only for the Send, so both have ended before the item is
        // looked up again.
        const PluginCall call(*context.host);
        const UserStep step(*context.host);
        result = context.host->Module()->Send("AI Menu", "AI Go", item);
    }
    // Looked up again instead of reusing the record, and a null result is handled. An item that is
    // no longer found prints as not checked.
    const MenuItemRecord* after = context.host->menuItems.Find(item);
    *context.out << "menu item \"" << name << "\": " << CodeText(result)
                 << (after && after->checked ? ", checked" : ", not checked") << "\n";
    if (result != 0) {
        *error = "the menu item answered " + CodeText(result);
        return false;
    }
    return true;
}

}  // namespace

std::vector<ActionEntry> SessionActions() {
    return {
        {"start",
         [](ScriptContext& c, const ScriptAction& a, std::string* e) {
             if (!NeedArgs(a, 0, e)) return false;
             // A second start without a shutdown fails here instead of sending Startup twice. A
             // module not loaded yet passes this check and is loaded by Send.
             if (c.host->Module() && c.host->Module()->Started()) {
                 *e = "the plug-in is already started (shut it down before starting it again)";
                 return false;
             }
             if (!Send(c, "SP Interface", "Startup", e)) return false;
             // Every plug-in has started: the application has.
             Notify(*c.host, "AI Application Started Notifier");
             return true;
         }},
        {"shutdown",
         [](ScriptContext& c, const ScriptAction& a, std::string* e) {
             return NeedArgs(a, 0, e) && Send(c, "SP Interface", "Shutdown", e);
         }},
        {"unload",
         [](ScriptContext& c, const ScriptAction& a, std::string* e) {
             return NeedArgs(a, 0, e) && Send(c, "SP Access", "Unload", e);
         }},
        {"reload",
         [](ScriptContext& c, const ScriptAction& a, std::string* e) {
             return NeedArgs(a, 0, e) && Send(c, "SP Access", "Reload", e);
         }},
        {"send",
         [](ScriptContext& c, const ScriptAction& a, std::string* e) {
             // The caller and selector words go to the module as written, so any message pair a
             // script names can be sent.
             return NeedArgs(a, 2, e) && Send(c, a.args[0].c_str(), a.args[1].c_str(), e);
         }},
        {"menu",
         [](ScriptContext& c, const ScriptAction& a, std::string* e) {
             return NeedArgs(a, 1, e) && ChooseMenuItem(c, a.args[0], e);
         }},
        {"list",
         [](ScriptContext& c, const ScriptAction& a, std::string* e) {
             if (!NeedArgs(a, 0, e)) return false;
             WriteRegistrationReport(*c.host, *c.out);
             return true;
         }},
        {"language",
         [](ScriptContext& c, const ScriptAction& a, std::string* e) {
             if (!NeedArgs(a, 1, e)) return false;
             c.host->SetLanguage(a.args[0]);
             return true;
         }},
        {"open",
         [](ScriptContext& c, const ScriptAction& a, std::string* e) {
             return NeedArgs(a, 1, e) && OpenDocumentAction(c, a.args[0], e);
         }},
        {"save",
         [](ScriptContext& c, const ScriptAction& a, std::string* e) {
             return NeedArgs(a, 1, e) && SaveDocumentAction(c, a.args[0], e);
         }},
        {"close",
         [](ScriptContext& c, const ScriptAction& a, std::string* e) {
             return NeedArgs(a, 0, e) && CloseDocumentAction(c, e);
         }},
        {"open-window",
         [](ScriptContext& c, const ScriptAction& a, std::string* e) {
             return NeedArgs(a, 1, e) && OpenWindowAction(c, a.args[0], e);
         }},
        {"window",
         [](ScriptContext& c, const ScriptAction& a, std::string* e) {
             return NeedArgs(a, 1, e) && WindowAction(c, a.args[0], e);
         }},
        {"preview",
         [](ScriptContext& c, const ScriptAction& a, std::string* e) {
             return NeedArgs(a, 1, e) && WritePreviewPngAction(c, a.args[0], e);
         }},
    };
}

namespace {

const std::map<std::string, ActionFn>& Actions() {
    // Built once, on the first lookup. emplace keeps the first entry of a verb, so if two tables
    // share a verb, the earlier table in this list wins, with SessionActions first.
    static const std::map<std::string, ActionFn> actions = [] {
        std::map<std::string, ActionFn> all;
        for (auto table : {SessionActions, EditActions, ClipboardActions, ObjectActions, PanelScriptActions,
                           FlyoutScriptActions, CommandIdActions, ToolScriptActions})
            for (const ActionEntry& entry : table()) all.emplace(entry.verb, entry.run);
        return all;
    }();
    return actions;
}

}  // namespace

bool RunAction(ScriptContext& context, const ScriptAction& action, std::string* error) {
    const auto& actions = Actions();
    // Verbs match exactly, case included; an unknown verb fails without running anything.
    auto it = actions.find(action.verb);
    if (it == actions.end()) {
        *error = "unknown action '" + action.verb + "'";
        return false;
    }
    return it->second(context, action, error);
}

}  // namespace host
