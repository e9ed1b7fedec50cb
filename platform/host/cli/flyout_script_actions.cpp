// Script verbs of the selection, the Engrave Panel's flyout and its dialogs,
// and the line-art export:
//
//   select ART...     clears the selection, then selects each named art (see
//                     host/cli/art_reference.h) with everything below it, as the
//                     host does when the user clicks it: a path is selected as a
//                     whole; a layer selects all of its art; a plug-in art is
//                     selected as a whole, and art inside its edit group (named
//                     with an "edit" step) as the direct-selection tool selects it;
//                     art that is locked or hidden, or lies in such art or layer,
//                     is refused, as the user cannot click it
//   select-anchors ART WHICH...
//                     clears the selection, then selects single anchors of the
//                     path ART, as the user does with the direct-selection
//                     tool: WHICH is head, tail or an anchor index (0 first)
//   flyout ID         opens the Engrave Panel's flyout menu (its about-to-show
//                     callback runs, so items read as the plug-in set them) and
//                     chooses item ID; fails when the panel is not there or the
//                     item is missing, disabled, a separator or a submenu
//   dialog "ACTIONS"  queues one block of user actions for the next modal
//                     dialog, in the form of win32/user_actions.h, e.g.
//                     dialog "type 4 1.5, ok"
//   svg PATH          writes the document's line art as an SVG file
//                     (host/io/svg_export.h)
//
// After select and select-anchors the host delivers the notifications of the
// new selection, as after any selection the user makes.
//
// After a flyout item the host prints the alerts the command showed, the dialogs
// it ran and the reports of dialog actions that could not be done. Blocks
// queued with "dialog" that no dialog took are dropped then, so they never feed
// a later command's dialog, as are those queued for a choice that failed.
#include <charconv>
#include <ostream>

#include "host/cli/action_table.h"
#include "host/cli/art_reference.h"
#include "host/cli/script.h"
#include "host/host.h"
#include "host/io/svg_export.h"
#include "host/model/art_reach.h"
#include "host/model/document.h"
#include "host/notification_delivery.h"
#include "host/panel_actions.h"
#include "host/suites/anchor_selection.h"
#include "host/text.h"
#include "win32/user_actions.h"

namespace host {

bool Selectable(const Art& art, const std::string& reference, std::string* error) {
    const char* why = WhyOutOfReach(art);
    if (why)
        *error = "'" + reference + "' is " + why + " (or lies in " + why + " art or a " + why +
                 " layer): the host selects no " + why + " art";
    return !why;
}

namespace {

constexpr char kEngravePanelId[] = "Engrave Panel";

Document* NeedDocument(ScriptContext& context, std::string* error) {
    Document* document = context.host->CurrentDocument();
    if (!document) *error = "no open document";
    return document;
}

bool SelectAction(ScriptContext& context, const ScriptAction& action, std::string* error) {
    if (action.args.empty()) {
        *error = "'select' takes one or more art references";
        return false;
    }
    Document* document = NeedDocument(context, error);
    if (!document) return false;
    std::vector<Art*> arts;
    for (const std::string& reference : action.args) {
        Art* art = FindArtByReference(*document, reference, error);
        if (!art) return false;
        if (!Selectable(*art, reference, error)) return false;
        arts.push_back(art);
    }
    document->DeselectAll();
    for (Art* art : arts) document->SetAttributes(*art, kAttrSelected, kAttrSelected);
    *context.out << "selected " << arts.size() << " art\n";
    DeliverNotifications(*context.host);
    return true;
}

// head, tail or an index of one of the path's anchors.
bool ParseAnchor(const std::string& text, int count, int* index, std::string* error) {
    if (text == "head") {
        *index = 0;
    } else if (text == "tail") {
        *index = count - 1;
    } else {
        const auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), *index);
        if (ec != std::errc() || at != text.data() + text.size()) *index = -1;
    }
    if (*index >= 0 && *index < count) return true;
    *error = "'" + text + "' is not an anchor of the path (head, tail or 0 to " + std::to_string(count - 1) + ")";
    return false;
}

bool SelectAnchorsAction(ScriptContext& context, const ScriptAction& action, std::string* error) {
    if (action.args.size() < 2) {
        *error = "'select-anchors' takes a path and one or more anchors (head, tail or an index)";
        return false;
    }
    Document* document = NeedDocument(context, error);
    if (!document) return false;
    Art* path = FindArtByReference(*document, action.args[0], error);
    if (!path || !Selectable(*path, action.args[0], error)) return false;
    if (!path->Path()) {
        *error = "'" + action.args[0] + "' is not a path";
        return false;
    }
    const int count = static_cast<int>(path->Path()->anchors.size());
    std::vector<int> indices;
    for (size_t i = 1; i < action.args.size(); ++i) {
        int index = -1;
        if (!ParseAnchor(action.args[i], count, &index, error)) return false;
        indices.push_back(index);
    }
    document->DeselectAll();
    for (int index : indices) SelectAnchor(*document, *path, index);
    *context.out << "selected " << indices.size() << " anchor(s) of " << action.args[0] << "\n";
    DeliverNotifications(*context.host);
    return true;
}

HostPanel FindPanel(const Host& host, const std::string& id) {
    HostPanel found = nullptr;
    host.panels.ForEach([&](const PanelRecord& record) {
        if (record.id == id) found = reinterpret_cast<HostPanel>(const_cast<PanelRecord*>(&record));
    });
    return found;
}

bool ParseItemId(const std::string& text, int32_t* id) {
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, *id);
    return ec == std::errc() && at == end;
}

}  // namespace

void PrintDialogRuns(ScriptContext& context, const char* indent) {
    const std::vector<standin::DialogRun> runs = standin::DialogRuns();
    for (size_t i = context.dialogRunsPrinted; i < runs.size(); ++i) {
        const standin::DialogRun& run = runs[i];
        *context.out << indent << "dialog \"" << Utf16ToUtf8(run.caption) << "\" ended with " << run.result
                     << (run.ranDry ? " (its actions ran dry)" : "") << "\n";
    }
    context.dialogRunsPrinted = runs.size();
    for (const std::string& report : standin::TakeReports()) *context.out << indent << "report: " << report << "\n";
}

void ReportCommandEffects(ScriptContext& context) {
    const std::vector<std::string>& alerts = context.host->alerts;
    for (size_t i = context.host->alertsPrinted; i < alerts.size(); ++i)
        *context.out << "  alert: " << alerts[i] << "\n";
    context.host->alertsPrinted = alerts.size();
    PrintDialogRuns(context, "  ");
    if (const size_t left = standin::QueuedDialogCount()) {
        *context.out << "  " << left << " queued dialog block(s) were not taken by any dialog and are dropped\n";
        standin::ClearDialogActions();
    }
}

namespace {

bool ChooseFlyoutItem(ScriptContext& context, const ScriptAction& action, std::string* error) {
    if (!NeedArgs(action, 1, error)) return false;
    int32_t id = 0;
    if (!ParseItemId(action.args[0], &id)) {
        *error = "'" + action.args[0] + "' is not a flyout item id";
        return false;
    }
    const HostPanel panel = FindPanel(*context.host, kEngravePanelId);
    if (!panel) {
        *error = std::string("there is no panel \"") + kEngravePanelId + "\" (is the plug-in started?)";
        return false;
    }
    if (!OpenPanelFlyout(panel)) {
        *error = std::string("the panel \"") + kEngravePanelId + "\" has no flyout menu";
        return false;
    }
    const FlyoutItem* item = PanelFlyoutItem(panel, id);
    const std::string name = "flyout item " + action.args[0];
    if (!item || item->separator) {
        *error = name + " is not in the Engrave Panel's flyout menu";
        return false;
    }
    const std::string text = Utf16ToUtf8(item->text);
    if (item->submenu) {
        *error = name + " (" + text + ") opens a submenu";
        return false;
    }
    if (!item->enabled) {
        *error = name + " (" + text + ") is disabled";
        return false;
    }
    if (!ChoosePanelFlyoutItem(panel, id)) {
        *error = name + " (" + text + ") could not be chosen";
        return false;
    }
    *context.out << "flyout " << id << " (" << text << ")\n";
    ReportCommandEffects(context);
    return true;
}

// The dialog blocks queued for a choice that could not be made are dropped
// too: they were meant for its dialog, not a later one.
bool FlyoutAction(ScriptContext& context, const ScriptAction& action, std::string* error) {
    if (ChooseFlyoutItem(context, action, error)) return true;
    standin::ClearDialogActions();
    return false;
}

bool DialogAction(ScriptContext& context, const ScriptAction& action, std::string* error) {
    if (!NeedArgs(action, 1, error)) return false;
    std::vector<standin::UserAction> block;
    std::string reason;
    if (!standin::ParseUserActions(action.args[0], &block, &reason)) {
        *error = "dialog actions \"" + action.args[0] + "\": " + reason;
        return false;
    }
    standin::QueueDialogActions(std::move(block));
    *context.out << "queued " << standin::QueuedDialogCount() << " dialog block(s)\n";
    return true;
}

bool SvgAction(ScriptContext& context, const ScriptAction& action, std::string* error) {
    if (!NeedArgs(action, 1, error)) return false;
    const Document* document = NeedDocument(context, error);
    if (!document) return false;
    LineArtSvg svg;
    if (!WriteLineArtSvg(*document, action.args[0], &svg, error)) return false;
    *context.out << "line art: " << svg.pathCount << " path(s) written to " << action.args[0];
    if (svg.skippedPaths) *context.out << " (" << svg.skippedPaths << " left out: coordinates not finite)";
    *context.out << "\n";
    return true;
}

}  // namespace

std::vector<ActionEntry> FlyoutScriptActions() {
    return {
        {"select", &SelectAction},
        {"select-anchors", &SelectAnchorsAction},
        {"flyout", &FlyoutAction},
        {"dialog", &DialogAction},
        {"svg", &SvgAction},
    };
}

}  // namespace host
