// Script verbs of the selected tool, as the user works with a plug-in's tool
// on the canvas. Points are document points (y up); MODS are any of `shift`
// and `alt`, held for that gesture:
//
//   tool NAME                 selects the tool a plug-in added under NAME
//                             (`none`: no tool); the tool before hears that
//                             it was deselected
//   track X Y [MODS]          moves the mouse to X, Y without a button and
//                             prints the cursor the tool shows there (its
//                             id and the module's image file)
//   click X Y [MODS]          the mouse moves there, goes down and up
//   double-click X Y [MODS]   two clicks 100 ms apart
//   press-drag X0 Y0 X1 Y1 [N] [MODS]
//                             the mouse moves to X0, Y0, goes down, drags to
//                             X1, Y1 in N steps (default 4) and goes up there
//   mouse-down X Y [MODS], drag X Y [MODS], mouse-up X Y [MODS]
//                             the single events, for gestures of any shape
//   caps-lock on|off          switches Caps Lock
//   wait MS                   lets MS milliseconds pass on the clock
//   other-programs N|off      other programs keep N processors' worth of the
//                             machine busy, as the module reads the machine's
//                             processor times (0: the machine stands idle
//                             beside the host); off: the system's own counters
//
// Every gesture lets a second pass on the clock first, so that two clicks of
// separate gestures are never a double click. A mouse-down opens one undo
// step of the host that the mouse-up closes. The tool's answer to each
// message is printed when it is not 0, and fails the action.
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "host/cli/action_table.h"
#include "host/host.h"
#include "host/tool_actions.h"
#include "sdk/result_codes.h"
#include "sdk/tool_message.h"
#include "win32/standin.h"
#include "win32/windows.h"

namespace host {

namespace {

constexpr ULONGLONG kGesturePause = 1000;
constexpr ULONGLONG kDoubleClickGap = 100;

bool ParseNumber(const std::string& text, double* value, std::string* error) {
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(parsed)) {
        *error = "'" + text + "' is not a finite number";
        return false;
    }
    *value = parsed;
    return true;
}

// Reads `count` coordinates from the front of the arguments and the modifier
// words after them; `extra` takes a whole number between them when given.
bool ParseGesture(const ScriptAction& action, size_t count, double* values, int* extra, int32_t* modifiers,
                  std::string* error) {
    if (action.args.size() < count) {
        *error = "'" + action.verb + "' takes " + std::to_string(count) + " coordinates";
        return false;
    }
    for (size_t i = 0; i < count; ++i)
        if (!ParseNumber(action.args[i], &values[i], error)) return false;
    *modifiers = 0;
    for (size_t i = count; i < action.args.size(); ++i) {
        const std::string& word = action.args[i];
        if (word == "shift") {
            *modifiers |= kHostToolShift;
        } else if (word == "alt") {
            *modifiers |= kHostToolAlt;
        } else if (extra && i == count) {
            double steps = 0;
            if (!ParseNumber(word, &steps, error) || steps < 1 || steps > 1000 || steps != std::floor(steps)) {
                *error = "'" + word + "' is no step count (1 to 1000) nor a modifier (shift, alt)";
                return false;
            }
            *extra = static_cast<int>(steps);
        } else {
            *error = "'" + word + "' is not a modifier (shift, alt)";
            return false;
        }
    }
    return true;
}

// A gesture needs a selected tool and a document to make it on: without one
// the host has no canvas and sends the tool nothing.
bool NeedTool(ScriptContext& context, std::string* error) {
    if (!context.host->selectedTool) {
        *error = "no tool is selected";
        return false;
    }
    if (!context.host->CurrentDocument()) {
        *error = "no document is open: a tool has no canvas";
        return false;
    }
    return true;
}

bool Report(ScriptContext& context, const char* what, HostErr result, std::string* error) {
    if (result == 0) return true;
    *context.out << "tool " << what << ": " << CodeText(result) << "\n";
    *error = std::string("the tool answered ") + CodeText(result) + " to " + what;
    return false;
}

bool Event(ScriptContext& context, ToolEvent event, HostPoint p, int32_t modifiers, std::string* error) {
    return Report(context, ToolEventSelector(event), SendToolEvent(*context.host, event, ToolInput{p, modifiers}),
                  error);
}

bool Track(ScriptContext& context, HostPoint p, int32_t modifiers, std::string* error) {
    return Report(context, "AI Track Cursor", SendToolMessage(*context.host, "AI Track Cursor", {p, modifiers}), error);
}

// The cursor the tool set (AI User Suite function 53), when it set one.
void PrintCursor(ScriptContext& context) {
    context.host->cursorManagers.ForEach([&](const CursorManagerRecord& record) {
        if (record.cursor != 0) *context.out << "cursor " << record.cursor << " " << record.cursorFile << "\n";
    });
}

bool Click(ScriptContext& context, HostPoint p, int32_t modifiers, std::string* error) {
    return Track(context, p, modifiers, error) && Event(context, ToolEvent::kMouseDown, p, modifiers, error) &&
           Event(context, ToolEvent::kMouseUp, p, modifiers, error);
}

bool ToolAction(ScriptContext& context, const ScriptAction& action, std::string* error) {
    if (!NeedArgs(action, 1, error)) return false;
    HostErr result = kHostOK;
    if (!SelectToolByName(*context.host, action.args[0], &result)) {
        *error = "no tool is named '" + action.args[0] + "'";
        return false;
    }
    return Report(context, "the selection", result, error);
}

// track, mouse-down, drag, mouse-up, click, double-click.
template <int kVerb>
bool PointAction(ScriptContext& context, const ScriptAction& action, std::string* error) {
    double xy[2];
    int32_t modifiers = 0;
    if (!ParseGesture(action, 2, xy, nullptr, &modifiers, error) || !NeedTool(context, error)) return false;
    const HostPoint p{xy[0], xy[1]};
    switch (kVerb) {
        case 0:
            if (!Track(context, p, modifiers, error)) return false;
            PrintCursor(context);
            return true;
        case 1:
            StandInAdvanceTickCount(kGesturePause);
            return Track(context, p, modifiers, error) && Event(context, ToolEvent::kMouseDown, p, modifiers, error);
        case 2:
            return Event(context, ToolEvent::kMouseDrag, p, modifiers, error);
        case 3:
            return Event(context, ToolEvent::kMouseUp, p, modifiers, error);
        case 4:
            StandInAdvanceTickCount(kGesturePause);
            return Click(context, p, modifiers, error);
        default:
            StandInAdvanceTickCount(kGesturePause);
            if (!Click(context, p, modifiers, error)) return false;
            StandInAdvanceTickCount(kDoubleClickGap);
            return Click(context, p, modifiers, error);
    }
}

bool PressDragAction(ScriptContext& context, const ScriptAction& action, std::string* error) {
    double v[4];
    int steps = 4;
    int32_t modifiers = 0;
    if (!ParseGesture(action, 4, v, &steps, &modifiers, error) || !NeedTool(context, error)) return false;
    StandInAdvanceTickCount(kGesturePause);
    const HostPoint from{v[0], v[1]};
    if (!Track(context, from, modifiers, error) || !Event(context, ToolEvent::kMouseDown, from, modifiers, error))
        return false;
    HostPoint at = from;
    for (int i = 1; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        at = HostPoint{v[0] + (v[2] - v[0]) * f, v[1] + (v[3] - v[1]) * f};
        StandInAdvanceTickCount(16);
        if (!Event(context, ToolEvent::kMouseDrag, at, modifiers, error)) return false;
    }
    return Event(context, ToolEvent::kMouseUp, at, modifiers, error);
}

bool CapsLockAction(ScriptContext& context, const ScriptAction& action, std::string* error) {
    (void)context;
    if (!NeedArgs(action, 1, error)) return false;
    const std::string& state = action.args[0];
    if (state != "on" && state != "off") {
        *error = "'caps-lock' takes on or off";
        return false;
    }
    StandInSetKeyState(VK_CAPITAL, FALSE, state == "on" ? TRUE : FALSE);
    return true;
}

bool OtherProgramsAction(ScriptContext&, const ScriptAction& action, std::string* error) {
    if (!NeedArgs(action, 1, error)) return false;
    if (action.args[0] == "off") {
        StandInSetOtherProgramsBusy(-1);
        return true;
    }
    double processors = 0;
    if (!ParseNumber(action.args[0], &processors, error)) return false;
    if (!(processors >= 0 && processors <= 4096)) {
        *error = "'other-programs' takes 0 to 4096 processors or off";
        return false;
    }
    StandInSetOtherProgramsBusy(processors);
    return true;
}

bool WaitAction(ScriptContext&, const ScriptAction& action, std::string* error) {
    double ms = 0;
    if (!NeedArgs(action, 1, error) || !ParseNumber(action.args[0], &ms, error)) return false;
    if (ms < 0 || ms > 86'400'000) {
        *error = "'wait' takes 0 to 86400000 milliseconds";
        return false;
    }
    StandInAdvanceTickCount(static_cast<ULONGLONG>(ms));
    return true;
}

}  // namespace

std::vector<ActionEntry> ToolScriptActions() {
    return {
        {"tool", &ToolAction},
        {"track", &PointAction<0>},
        {"mouse-down", &PointAction<1>},
        {"drag", &PointAction<2>},
        {"mouse-up", &PointAction<3>},
        {"click", &PointAction<4>},
        {"double-click", &PointAction<5>},
        {"press-drag", &PressDragAction},
        {"caps-lock", &CapsLockAction},
        {"wait", &WaitAction},
        {"other-programs", &OtherProgramsAction},
    };
}

}  // namespace host
