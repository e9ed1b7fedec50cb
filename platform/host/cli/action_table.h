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
std::vector<ActionEntry> ToolScriptActions();
std::vector<ActionEntry> CommandIdActions();

// Shared by the tables.
std::string CodeText(HostErr code);
bool NeedArgs(const ScriptAction& action, size_t count, std::string* error);
bool NeedModule(ScriptContext& context, std::string* error);
// Prints the modal dialogs that ran since the last print ("dialog "CAPTION"
// ended with N") and the stand-in's reports (what "read" read, actions that
// could not be done), each line after the indent.
void PrintDialogRuns(ScriptContext& context, const char* indent);
// What a chosen panel command showed the user, indented under it: its alerts,
// dialogs and reports. Blocks queued with "dialog" that no dialog took are
// dropped, so they never answer a later command's dialog.
void ReportCommandEffects(ScriptContext& context);

}  // namespace host
