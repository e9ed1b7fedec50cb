// The verbs of the command line's script, gathered from one table per kind of
// action: session (start, open, save...), document edits, the panel, the flyout
// and its dialogs, exports.
#pragma once

#include <string>
#include <vector>

#include "host/cli/script.h"
#include "sdk/host_types.h"

namespace host {

using ActionFn = bool (*)(ScriptContext&, const ScriptAction&, std::string*);

struct ActionEntry {
    const char* verb;
    ActionFn run;
};

// Each kind's table; RunAction looks a verb up in all of them.
std::vector<ActionEntry> SessionActions();
std::vector<ActionEntry> EditActions();
std::vector<ActionEntry> PanelScriptActions();
std::vector<ActionEntry> FlyoutScriptActions();
std::vector<ActionEntry> CommandIdActions();

// Shared by the tables.
std::string CodeText(HostErr code);
bool NeedArgs(const ScriptAction& action, size_t count, std::string* error);
bool NeedModule(ScriptContext& context, std::string* error);

}  // namespace host
