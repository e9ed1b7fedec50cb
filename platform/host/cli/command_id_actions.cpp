// Script verb of the panel's commands that its flyout menu does not show:
//
//   flyout-command ID  sends the Engrave Panel's item callback with ID, as the
//                      host sends a chosen item (the about-to-show callback
//                      first, one undo step); for the commands the dispatcher
//                      answers although the flyout as built leaves them out,
//                      e.g. 134 (Stipple > New), 135 (Release), 136 (Expand).
//                      Fails for an id the menu shows: choose those with
//                      "flyout", which honours their state. What the command
//                      showed is printed as after "flyout", and blocks queued
//                      with "dialog" that no dialog took are dropped
#include <charconv>
#include <ostream>

#include "host/cli/action_table.h"
#include "host/cli/script.h"
#include "host/host.h"
#include "host/panel_command_ids.h"
#include "win32/user_actions.h"

namespace host {

namespace {

constexpr char kEngravePanelId[] = "Engrave Panel";

bool SendCommandId(ScriptContext& context, const ScriptAction& action, std::string* error) {
    if (!NeedArgs(action, 1, error)) return false;
    const std::string& text = action.args[0];
    int32_t id = 0;
    const auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (ec != std::errc() || at != text.data() + text.size()) {
        *error = "'" + text + "' is not a command id";
        return false;
    }
    HostPanel panel = nullptr;
    context.host->panels.ForEach([&](const PanelRecord& record) {
        if (record.id == kEngravePanelId) panel = reinterpret_cast<HostPanel>(const_cast<PanelRecord*>(&record));
    });
    if (!panel) {
        *error = std::string("there is no panel \"") + kEngravePanelId + "\" (is the plug-in started?)";
        return false;
    }
    if (!SendPanelCommandId(panel, id)) {
        *error = "command " + text + " cannot be sent (an item of the flyout menu is chosen with 'flyout')";
        return false;
    }
    *context.out << "flyout-command " << id << "\n";
    ReportCommandEffects(context);
    return true;
}

// Blocks queued for a command that could not be sent are dropped as well.
bool CommandIdAction(ScriptContext& context, const ScriptAction& action, std::string* error) {
    if (SendCommandId(context, action, error)) return true;
    standin::ClearDialogActions();
    return false;
}

}  // namespace

std::vector<ActionEntry> CommandIdActions() { return {{"flyout-command", &CommandIdAction}}; }

}  // namespace host
