// Script verbs that edit the open document as the user does with the host's
// own tools. After each edit the host delivers its notifications, so a started
// plug-in keeps its preview and panel in step:
//
//   move ART DX DY          moves a path, compound path, group, raster or the
//                           edit group of plug-in art by DX, DY points (y up)
//   stroke-width ART W      sets the stroke width of a path, or of every path
//                           inside ART, to W points (W >= 0)
//
// Lengths and moves that would leave a document unsavable (numbers beyond
// what the document file holds) are refused, and nothing changes.
//   hide-layer TITLE        hides the topmost layer with the title and
//                           deselects the art in it
//   show-layer TITLE        shows it
//   rename-layer TITLE NEW  gives the topmost layer with the title the title NEW
//   ruler-unit UNIT         sets the document's ruler unit, in which dialogs
//                           show lengths: points (pt), inches (in),
//                           millimetres (mm), centimetres (cm) or none
//   zoom FACTOR             multiplies the view's zoom by FACTOR (> 0)
//   scroll DX DY            moves the view's centre by DX, DY points
//   undo                    Edit > Undo: puts the document back as before the
//                           newest step of the host's history
//   redo                    Edit > Redo: as after the step undone last
//
// move, stroke-width, hide-layer, show-layer, rename-layer and ruler-unit are
// each one undo step of the host, with the notifications it caused.
// ART is a reference as host/cli/art_reference.h reads it.
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "host/cli/action_table.h"
#include "host/cli/art_reference.h"
#include "host/io/document_format.h"
#include "host/host.h"
#include "host/model/document.h"
#include "host/notification_delivery.h"
#include "host/text.h"
#include "host/undo_steps.h"
#include "host/view_actions.h"

namespace host {

bool ParseReal(const std::string& text, double* value, std::string* error) {
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(parsed)) {
        *error = "'" + text + "' is not a finite number";
        return false;
    }
    *value = parsed;
    return true;
}

bool NeedDocument(ScriptContext& context, Document** document, std::string* error) {
    *document = context.host->CurrentDocument();
    if (*document) return true;
    *error = "no document is open";
    return false;
}

static void Shift(HostPoint& p, double dx, double dy) {
    p.x += dx;
    p.y += dy;
}

// Moves every path and raster at or below the art; false when it holds nothing to move.
bool MoveTree(Document& document, Art& art, double dx, double dy) {
    if (PathData* path = art.Path()) {
        for (Anchor& a : path->anchors) {
            Shift(a.point, dx, dy);
            Shift(a.in, dx, dy);
            Shift(a.out, dx, dy);
        }
        document.NoteChange(art);
        return true;
    }
    if (RasterData* raster = art.Raster()) {
        raster->matrix.tx += dx;
        raster->matrix.ty += dy;
        document.NoteChange(art);
        return true;
    }
    if (PluginArtData* plugin = art.Plugin()) return plugin->editGroup && MoveTree(document, *plugin->editGroup, dx, dy);
    bool moved = false;
    ForEachChild(art, [&](Art& child) { moved = MoveTree(document, child, dx, dy) || moved; });
    return moved;
}

static bool Fits(double v) { return std::fabs(v) <= kMaxFileNumber; }
static bool FitsShifted(const HostPoint& p, double dx, double dy) { return Fits(p.x + dx) && Fits(p.y + dy); }

// Whether every point MoveTree would move stays within what a document file
// holds: a move beyond it would leave a document that can no longer be saved.
bool MoveFits(Art& art, double dx, double dy) {
    if (PathData* path = art.Path()) {
        for (const Anchor& a : path->anchors)
            if (!FitsShifted(a.point, dx, dy) || !FitsShifted(a.in, dx, dy) || !FitsShifted(a.out, dx, dy))
                return false;
        return true;
    }
    if (RasterData* raster = art.Raster()) return Fits(raster->matrix.tx + dx) && Fits(raster->matrix.ty + dy);
    if (PluginArtData* plugin = art.Plugin()) return !plugin->editGroup || MoveFits(*plugin->editGroup, dx, dy);
    bool fits = true;
    ForEachChild(art, [&](Art& child) { fits = fits && MoveFits(child, dx, dy); });
    return fits;
}

namespace {

bool SetStrokeWidthTree(Document& document, Art& art, double width) {
    if (PathData* path = art.Path()) {
        path->style.strokeWidth = width;
        document.NoteChange(art);
        return true;
    }
    bool set = false;
    ForEachChild(art, [&](Art& child) { set = SetStrokeWidthTree(document, child, width) || set; });
    return set;
}

bool Move(ScriptContext& c, const ScriptAction& a, std::string* e) {
    const UserStep step(*c.host);
    Document* document = nullptr;
    double dx = 0, dy = 0;
    if (!NeedArgs(a, 3, e) || !NeedDocument(c, &document, e) || !ParseReal(a.args[1], &dx, e) ||
        !ParseReal(a.args[2], &dy, e))
        return false;
    Art* art = FindArtByReference(*document, a.args[0], e);
    if (!art) return false;
    if (!MoveFits(*art, dx, dy)) {
        *e = "moved that far, '" + a.args[0] + "' would leave what a document can hold";
        return false;
    }
    if (!MoveTree(*document, *art, dx, dy)) {
        *e = "'" + a.args[0] + "' holds no path or raster to move";
        return false;
    }
    *c.out << "moved " << a.args[0] << " by " << dx << " " << dy << "\n";
    DeliverNotifications(*c.host);
    return true;
}

bool StrokeWidth(ScriptContext& c, const ScriptAction& a, std::string* e) {
    const UserStep step(*c.host);
    Document* document = nullptr;
    double width = 0;
    if (!NeedArgs(a, 2, e) || !NeedDocument(c, &document, e) || !ParseReal(a.args[1], &width, e)) return false;
    if (width < 0) {
        *e = "a stroke width cannot be negative";
        return false;
    }
    if (!Fits(width)) {
        *e = "a stroke width beyond what a document can hold";
        return false;
    }
    Art* art = FindArtByReference(*document, a.args[0], e);
    if (!art) return false;
    if (!SetStrokeWidthTree(*document, *art, width)) {
        *e = "'" + a.args[0] + "' holds no path";
        return false;
    }
    *c.out << "stroke width of " << a.args[0] << ": " << width << "\n";
    DeliverNotifications(*c.host);
    return true;
}

template <bool Visible>
bool ShowLayer(ScriptContext& c, const ScriptAction& a, std::string* e) {
    const UserStep step(*c.host);
    Document* document = nullptr;
    if (!NeedArgs(a, 1, e) || !NeedDocument(c, &document, e)) return false;
    Layer* layer = FindLayerByTitle(*document, a.args[0], e);
    if (!layer) return false;
    document->SetLayerVisible(*layer, Visible);
    *c.out << (Visible ? "shown" : "hidden") << " layer " << a.args[0] << "\n";
    DeliverNotifications(*c.host);
    return true;
}

bool RenameLayer(ScriptContext& c, const ScriptAction& a, std::string* e) {
    const UserStep step(*c.host);
    Document* document = nullptr;
    if (!NeedArgs(a, 2, e) || !NeedDocument(c, &document, e)) return false;
    Layer* layer = FindLayerByTitle(*document, a.args[0], e);
    if (!layer) return false;
    layer->title = Utf8ToUtf16(a.args[1]);
    *c.out << "renamed layer " << a.args[0] << " to " << a.args[1] << "\n";
    DeliverNotifications(*c.host);
    return true;
}

bool RulerUnit(ScriptContext& c, const ScriptAction& a, std::string* e) {
    const UserStep step(*c.host);
    Document* document = nullptr;
    if (!NeedArgs(a, 1, e) || !NeedDocument(c, &document, e)) return false;
    static const struct {
        const char* names[2];
        int16_t code;
    } kUnits[] = {{{"points", "pt"}, Document::kRulerPoints},
                  {{"inches", "in"}, Document::kRulerInches},
                  {{"millimetres", "mm"}, Document::kRulerMillimetres},
                  {{"centimetres", "cm"}, Document::kRulerCentimetres},
                  {{"none", "none"}, Document::kRulerNone}};
    for (const auto& unit : kUnits) {
        if (a.args[0] != unit.names[0] && a.args[0] != unit.names[1]) continue;
        document->rulerUnits = unit.code;
        *c.out << "ruler unit " << unit.names[0] << "\n";
        DeliverNotifications(*c.host);
        return true;
    }
    *e = "'" + a.args[0] + "' is no ruler unit (points, inches, millimetres, centimetres or none)";
    return false;
}

bool Zoom(ScriptContext& c, const ScriptAction& a, std::string* e) {
    Document* document = nullptr;
    double factor = 0;
    if (!NeedArgs(a, 1, e) || !NeedDocument(c, &document, e) || !ParseReal(a.args[0], &factor, e)) return false;
    if (!ZoomView(*c.host, factor)) {
        *e = "the zoom cannot be multiplied by " + a.args[0];
        return false;
    }
    *c.out << "zoom " << document->view.zoom << "\n";
    return true;
}

bool Scroll(ScriptContext& c, const ScriptAction& a, std::string* e) {
    Document* document = nullptr;
    double dx = 0, dy = 0;
    if (!NeedArgs(a, 2, e) || !NeedDocument(c, &document, e) || !ParseReal(a.args[0], &dx, e) ||
        !ParseReal(a.args[1], &dy, e))
        return false;
    if (!ScrollView(*c.host, dx, dy)) {
        *e = "the view cannot be scrolled that far";
        return false;
    }
    *c.out << "centre " << document->view.centre.x << " " << document->view.centre.y << "\n";
    return true;
}

// Edit > Undo and Edit > Redo: the document as before the newest step of the
// history, or as after the step undone last, and the notifications a host
// delivers after it.
template <bool Undo>
bool UndoOrRedo(ScriptContext& c, const ScriptAction& a, std::string* e) {
    Document* document = nullptr;
    if (!NeedArgs(a, 0, e) || !NeedDocument(c, &document, e)) return false;
    UndoSteps& steps = c.host->undoSteps;
    if (steps.Open()) {
        *e = std::string("nothing can be ") + (Undo ? "undone" : "redone") + " while a step is under way";
        return false;
    }
    if (!(Undo ? steps.Undo(*c.host) : steps.Redo(*c.host))) {
        *e = std::string("there is nothing to ") + (Undo ? "undo" : "redo");
        return false;
    }
    *c.out << (Undo ? "undone" : "redone") << " (" << steps.UndoCount() << " to undo, " << steps.RedoCount()
           << " to redo)\n";
    DeliverNotifications(*c.host);
    return true;
}

}  // namespace

std::vector<ActionEntry> EditActions() {
    return {
        {"move", &Move},
        {"stroke-width", &StrokeWidth},
        {"hide-layer", &ShowLayer<false>},
        {"show-layer", &ShowLayer<true>},
        {"rename-layer", &RenameLayer},
        {"ruler-unit", &RulerUnit},
        {"zoom", &Zoom},
        {"scroll", &Scroll},
        {"undo", &UndoOrRedo<true>},
        {"redo", &UndoOrRedo<false>},
    };
}

}  // namespace host
