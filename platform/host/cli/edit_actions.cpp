// Script verbs that edit the open document as the user does with the host's
// own tools. After each edit the host delivers its notifications, so a started
// plug-in keeps its preview and panel in step:
//
//   move ART DX DY          moves a path, compound path, group, raster or the
//                           edit group of plug-in art by DX, DY points (y up)
//   transform ART A B C D [strokes]
//                           transforms ART as `move` moves it, by the matrix
//                           (x, y) -> (A x + C y, B x + D y) about the centre
//                           of its bounds: 0 1 -1 0 turns it by 90 degrees,
//                           -1 0 0 1 reflects it, 2 0 0 2 doubles it, with
//                           `strokes` its stroke widths too (by the square root
//                           of |A D - B C|)
//   unlock-all              Object > Unlock All: unlocks the locked art of
//                           every visible, editable layer and selects it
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
//   history                 prints how many steps can be undone and redone
//                           (`history: 2 to undo, 1 to redo`), changing nothing
//
// move, transform, unlock-all, stroke-width, hide-layer, show-layer, rename-layer and ruler-unit are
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
#include "host/model/path_geometry.h"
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

// Transforms every path and raster at or below the art (a plug-in art's edit
// group: the host makes its result again); with strokeScale other than 1 the
// paths' stroke widths are multiplied by it. False when it holds nothing to
// transform.
bool TransformTree(Document& document, Art& art, const HostMatrix& m, double strokeScale) {
    if (PathData* path = art.Path()) {
        for (Anchor& a : path->anchors) {
            a.point = TransformPoint(a.point, m);
            a.in = TransformPoint(a.in, m);
            a.out = TransformPoint(a.out, m);
        }
        path->style.strokeWidth *= strokeScale;
        document.NoteChange(art);
        return true;
    }
    if (RasterData* raster = art.Raster()) {
        raster->matrix = ConcatMatrix(raster->matrix, m);
        document.NoteChange(art);
        return true;
    }
    if (PluginArtData* plugin = art.Plugin())
        return plugin->editGroup && TransformTree(document, *plugin->editGroup, m, strokeScale);
    bool moved = false;
    ForEachChild(art, [&](Art& child) { moved = TransformTree(document, child, m, strokeScale) || moved; });
    return moved;
}

static bool Fits(double v) { return std::fabs(v) <= kMaxFileNumber; }
static bool FitsTransformed(const HostPoint& p, const HostMatrix& m) {
    const HostPoint q = TransformPoint(p, m);
    return Fits(q.x) && Fits(q.y);
}

// Whether every number TransformTree would write stays within what a document
// file holds: a transform beyond it would leave a document that can no longer
// be saved.
bool TransformFits(Art& art, const HostMatrix& m, double strokeScale) {
    if (PathData* path = art.Path()) {
        for (const Anchor& a : path->anchors)
            if (!FitsTransformed(a.point, m) || !FitsTransformed(a.in, m) || !FitsTransformed(a.out, m)) return false;
        return Fits(path->style.strokeWidth * strokeScale);
    }
    if (RasterData* raster = art.Raster()) {
        const HostMatrix r = ConcatMatrix(raster->matrix, m);
        return Fits(r.a) && Fits(r.b) && Fits(r.c) && Fits(r.d) && Fits(r.tx) && Fits(r.ty);
    }
    if (PluginArtData* plugin = art.Plugin())
        return !plugin->editGroup || TransformFits(*plugin->editGroup, m, strokeScale);
    bool fits = true;
    ForEachChild(art, [&](Art& child) { fits = fits && TransformFits(child, m, strokeScale); });
    return fits;
}

bool MoveTree(Document& document, Art& art, double dx, double dy) {
    return TransformTree(document, art, HostMatrix{1, 0, 0, 1, dx, dy}, 1);
}

bool MoveFits(Art& art, double dx, double dy) { return TransformFits(art, HostMatrix{1, 0, 0, 1, dx, dy}, 1); }

namespace {
bool ClearAttributeTree(Document& document, Art& art, int32_t attribute);
}  // namespace

int ClearAttributeInEditableLayers(Document& document, int32_t attribute) {
    document.DeselectAll();
    int cleared = 0;
    document.ForEachLayer([&](Layer& layer) {
        for (const Layer* l = &layer; l; l = l->Parent())
            if (!l->visible || !l->editable) return;
        ForEachChild(layer.Group(), [&](Art& art) { cleared += ClearAttributeTree(document, art, attribute) ? 1 : 0; });
    });
    return cleared;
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

// The matrix A B C D about the centre of the art's bounds, as the host's
// transform tools turn, scale, reflect and shear art about its centre.
bool Transform(ScriptContext& c, const ScriptAction& a, std::string* e) {
    const UserStep step(*c.host);
    Document* document = nullptr;
    if (a.args.size() != 5 && !(a.args.size() == 6 && a.args[5] == "strokes")) {
        *e = "'transform' takes ART A B C D, and 'strokes' to scale stroke widths";
        return false;
    }
    double v[4] = {};
    for (int i = 0; i < 4; ++i)
        if (!ParseReal(a.args[static_cast<size_t>(i) + 1], &v[i], e)) return false;
    if (!NeedDocument(c, &document, e)) return false;
    Art* art = FindArtByReference(*document, a.args[0], e);
    if (!art) return false;
    const HostRect bounds = ArtBounds(*art, nullptr);
    if (bounds.left > bounds.right) {
        *e = "'" + a.args[0] + "' shows nothing to transform";
        return false;
    }
    const double cx = (bounds.left + bounds.right) / 2, cy = (bounds.bottom + bounds.top) / 2;
    const HostMatrix m{v[0], v[1], v[2], v[3], cx - v[0] * cx - v[2] * cy, cy - v[1] * cx - v[3] * cy};
    const double strokeScale = a.args.size() == 6 ? std::sqrt(std::fabs(v[0] * v[3] - v[1] * v[2])) : 1;
    if (!TransformFits(*art, m, strokeScale)) {
        *e = "transformed so, '" + a.args[0] + "' would leave what a document can hold";
        return false;
    }
    if (!TransformTree(*document, *art, m, strokeScale)) {
        *e = "'" + a.args[0] + "' holds no path or raster to transform";
        return false;
    }
    *c.out << "transformed " << a.args[0] << "\n";
    DeliverNotifications(*c.host);
    return true;
}

// Clears the attribute (locked, hidden) of the art at or below the art that
// has it (not inside plug-in art, which the user unlocks or shows as a whole)
// and selects that art; false when none had it.
bool ClearAttributeTree(Document& document, Art& art, int32_t attribute) {
    if (art.Attributes() & attribute) {
        document.SetAttributes(art, attribute | kAttrSelected, kAttrSelected);
        return true;
    }
    if (art.Plugin()) return false;
    bool cleared = false;
    ForEachChild(art, [&](Art& child) { cleared = ClearAttributeTree(document, child, attribute) || cleared; });
    return cleared;
}

// Object > Unlock All: the locked art of every visible, editable layer is
// unlocked and becomes the selection.
bool UnlockAll(ScriptContext& c, const ScriptAction& a, std::string* e) {
    const UserStep step(*c.host);
    Document* document = nullptr;
    if (!NeedArgs(a, 0, e) || !NeedDocument(c, &document, e)) return false;
    *c.out << "unlocked art in " << ClearAttributeInEditableLayers(*document, kAttrLocked) << " place(s)\n";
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

bool History(ScriptContext& c, const ScriptAction& a, std::string* e) {
    Document* document = nullptr;
    if (!NeedArgs(a, 0, e) || !NeedDocument(c, &document, e)) return false;
    const UndoSteps& steps = c.host->undoSteps;
    *c.out << "history: " << steps.UndoCount() << " to undo, " << steps.RedoCount() << " to redo\n";
    return true;
}

}  // namespace

std::vector<ActionEntry> EditActions() {
    return {
        {"move", &Move},
        {"transform", &Transform},
        {"unlock-all", &UnlockAll},
        {"stroke-width", &StrokeWidth},
        {"hide-layer", &ShowLayer<false>},
        {"show-layer", &ShowLayer<true>},
        {"rename-layer", &RenameLayer},
        {"ruler-unit", &RulerUnit},
        {"zoom", &Zoom},
        {"scroll", &Scroll},
        {"undo", &UndoOrRedo<true>},
        {"redo", &UndoOrRedo<false>},
        {"history", &History},
    };
}

}  // namespace host
