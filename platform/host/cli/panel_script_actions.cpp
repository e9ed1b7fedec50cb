// Verbs that work the plug-in's panel as a person would, on the panel's child
// dialog (found through the host's panels). Each gesture runs to its end, with
// the notifications the host delivers after it, before the next verb.
//
//   layer TITLE                       makes the layer titled TITLE current
//   layer                             prints the current layer's title
//   panel-type ID TEXT                types TEXT into edit ID and leaves it with
//                                     Enter, which commits it ("" clears the edit)
//   panel-pick ID INDEX               picks entry INDEX of combo box ID
//   panel-click ID                    clicks control ID (the check box 23)
//   panel-double-click ROW COLUMN ["ACTIONS"]
//                                     double-clicks the level map (list 4) at a
//                                     cell; ROW "below" (or -1) is the empty space
//                                     under the rows. ACTIONS answers the node
//                                     dialog that opens, in the stand-in's action
//                                     form ("type 4 50, type 6 12.5, ok"); they
//                                     are dropped when no dialog opens
//   panel-delete ROW                  selects row ROW of the level map and
//                                     presses Delete
//   panel-read ID                     prints the control's text, a check box's
//                                     with "(checked)" or "(not checked)"; for
//                                     the level map its rows, one line each,
//                                     cells by " | "
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "host/cli/action_table.h"
#include "host/cli/art_reference.h"
#include "host/host.h"
#include "host/model/document.h"
#include "host/notification_delivery.h"
#include "host/text.h"
#include "win32/user_actions.h"
#include "win32/windows.h"

namespace host {

namespace {

constexpr int kLevelMapList = 4;

bool IsDialogWindow(HWND window) {
    char16_t name[32] = {};
    GetClassNameW(window, name, 32);
    return std::u16string(name) == u"#32770";
}

// The first dialog among the children of a panel's window.
HWND PanelDialog(Host& host) {
    HWND found = nullptr;
    host.panels.ForEach([&found](const PanelRecord& panel) {
        for (HWND child = GetWindow(static_cast<HWND>(panel.window), GW_CHILD); child && !found;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (IsDialogWindow(child)) found = child;
        }
    });
    return found;
}

bool NeedPanelDialog(ScriptContext& context, HWND* dialog, std::string* error) {
    *dialog = PanelDialog(*context.host);
    if (*dialog) return true;
    *error = "the plug-in shows no panel dialog (start the plug-in first)";
    return false;
}

bool ParseNumber(const std::string& text, int* value, std::string* error) {
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || parsed < -100000 || parsed > 100000) {
        *error = "'" + text + "' is not a number";
        return false;
    }
    *value = static_cast<int>(parsed);
    return true;
}

std::string JoinReports() {
    std::string text;
    for (const std::string& report : standin::TakeReports()) text += (text.empty() ? "" : "; ") + report;
    return text;
}

// Performs the actions on the dialog; false with the stand-in's reports.
bool Perform(HWND dialog, const std::vector<standin::UserAction>& actions, std::string* error) {
    standin::TakeReports();
    for (const standin::UserAction& action : actions) {
        if (!standin::PerformAction(dialog, action)) {
            *error = standin::FormatUserAction(action) + ": " + JoinReports();
            return false;
        }
    }
    return true;
}

bool SelectLayer(ScriptContext& c, const ScriptAction& a, std::string* e) {
    if (!a.args.empty() && !NeedArgs(a, 1, e)) return false;
    Document* document = c.host->CurrentDocument();
    if (!document) {
        *e = "no document is open";
        return false;
    }
    if (a.args.empty()) {
        const Layer* current = document->CurrentLayer();
        const std::string title = current ? "\"" + Utf16ToUtf8(current->title) + "\"" : std::string("none");
        *c.out << "current layer: " << title << "\n";
        return true;
    }
    Layer* layer = FindLayerByTitle(*document, a.args[0], e);
    if (!layer) return false;
    document->SetCurrentLayer(*layer);
    DeliverNotifications(*c.host);
    return true;
}

bool TypeInto(ScriptContext& c, const ScriptAction& a, std::string* e) {
    HWND dialog = nullptr;
    int id = 0;
    if (!NeedArgs(a, 2, e) || !ParseNumber(a.args[0], &id, e) || !NeedPanelDialog(c, &dialog, e)) return false;
    std::vector<standin::UserAction> actions = {standin::UserAction::Type(id, Utf8ToUtf16(a.args[1]))};
    if (a.args[1].empty()) actions.push_back(standin::UserAction::Key(id, VK_DELETE));
    actions.push_back(standin::UserAction::Key(id, VK_RETURN));
    return Perform(dialog, actions, e);
}

bool PickEntry(ScriptContext& c, const ScriptAction& a, std::string* e) {
    HWND dialog = nullptr;
    int id = 0, index = 0;
    if (!NeedArgs(a, 2, e) || !ParseNumber(a.args[0], &id, e) || !ParseNumber(a.args[1], &index, e) ||
        !NeedPanelDialog(c, &dialog, e))
        return false;
    return Perform(dialog, {standin::UserAction::Pick(id, index)}, e);
}

bool ClickControl(ScriptContext& c, const ScriptAction& a, std::string* e) {
    HWND dialog = nullptr;
    int id = 0;
    if (!NeedArgs(a, 1, e) || !ParseNumber(a.args[0], &id, e) || !NeedPanelDialog(c, &dialog, e)) return false;
    return Perform(dialog, {standin::UserAction::Click(id)}, e);
}

bool DoubleClickLevelMap(ScriptContext& c, const ScriptAction& a, std::string* e) {
    if (a.args.size() != 2 && a.args.size() != 3) {
        *e = "'" + a.verb + "' takes ROW COLUMN and optionally the node dialog's actions";
        return false;
    }
    HWND dialog = nullptr;
    int row = -1, column = 0;
    if ((a.args[0] != "below" && !ParseNumber(a.args[0], &row, e)) || !ParseNumber(a.args[1], &column, e) ||
        !NeedPanelDialog(c, &dialog, e))
        return false;
    std::vector<standin::UserAction> answer;
    if (a.args.size() == 3 && !standin::ParseUserActions(a.args[2], &answer, e)) return false;
    const size_t queuedBefore = standin::QueuedDialogCount();
    standin::QueueDialogActions(std::move(answer));
    const bool done = Perform(dialog, {standin::UserAction::DoubleClick(kLevelMapList, row, column)}, e);
    if (standin::QueuedDialogCount() > queuedBefore) {
        // No dialog took the answer: it must not answer a later one.
        standin::ClearDialogActions();
        if (done) *c.out << a.verb << ": no dialog opened\n";
    }
    return done;
}

bool DeleteRow(ScriptContext& c, const ScriptAction& a, std::string* e) {
    HWND dialog = nullptr;
    int row = 0;
    if (!NeedArgs(a, 1, e) || !ParseNumber(a.args[0], &row, e) || !NeedPanelDialog(c, &dialog, e)) return false;
    return Perform(dialog,
                   {standin::UserAction::SelectRow(kLevelMapList, row), standin::UserAction::Key(kLevelMapList, VK_DELETE)},
                   e);
}

bool ReadControl(ScriptContext& c, const ScriptAction& a, std::string* e) {
    HWND dialog = nullptr;
    int id = 0;
    if (!NeedArgs(a, 1, e) || !ParseNumber(a.args[0], &id, e) || !NeedPanelDialog(c, &dialog, e)) return false;
    const HWND control = GetDlgItem(dialog, id);
    if (!control) {
        *e = "the panel dialog has no control " + a.args[0];
        return false;
    }
    if (id != kLevelMapList) {
        bool checked = false;
        const char* mark = standin::CheckMark(control, &checked) ? (checked ? " (checked)" : " (not checked)") : "";
        *c.out << "panel " << id << ": \"" << Utf16ToUtf8(standin::WindowText(control)) << "\"" << mark << "\n";
        return true;
    }
    const int rows = standin::ListRowCount(control);
    *c.out << "panel " << id << ": " << rows << " row(s)\n";
    for (int row = 0; row < rows; ++row) {
        std::string line;
        for (const std::u16string& cell : standin::ListRow(control, row))
            line += (line.empty() ? "" : " | ") + Utf16ToUtf8(cell);
        *c.out << "  " << line << "\n";
    }
    return true;
}

}  // namespace

std::vector<ActionEntry> PanelScriptActions() {
    return {
        {"layer", &SelectLayer},
        {"panel-type", &TypeInto},
        {"panel-pick", &PickEntry},
        {"panel-click", &ClickControl},
        {"panel-double-click", &DoubleClickLevelMap},
        {"panel-delete", &DeleteRow},
        {"panel-read", &ReadControl},
    };
}

}  // namespace host
