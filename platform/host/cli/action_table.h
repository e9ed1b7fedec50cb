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
std::vector<ActionEntry> ClipboardActions();
std::vector<ActionEntry> ObjectActions();

class Art;
class Document;

// Shared by the tables.
std::string CodeText(HostErr code);
bool ParseReal(const std::string& text, double* value, std::string* error);
bool NeedDocument(ScriptContext& context, Document** document, std::string* error);
// Moves every path and raster at or below the art (a plug-in art's edit
// group); false when it holds nothing to move. MoveFits says whether every
// moved number stays within what a document file holds.
bool MoveTree(Document& document, Art& art, double dx, double dy);
bool TransformTree(Document& document, Art& art, const HostMatrix& m, double strokeScale);
bool TransformFits(Art& art, const HostMatrix& m, double strokeScale);
bool MoveFits(Art& art, double dx, double dy);
// Object > Unlock All and Show All: clears the attribute (locked or hidden) of
// the art in every visible, editable layer that has it (a plug-in art as a
// whole) and makes that art the selection; how many places held such art.
int ClearAttributeInEditableLayers(Document& document, int32_t attribute);
// Whether the user could click the art: false with a message when it, a
// container of it or its layer is locked or hidden.
bool Selectable(const Art& art, const std::string& reference, std::string* error);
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
