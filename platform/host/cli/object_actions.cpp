// Script verbs of the host's Object menu and of its reshaping tools, as the
// user locks, hides, groups, stacks, joins and cuts art:
//
//   lock ART...             Object > Lock: the art is locked and deselected
//   hide ART...             Object > Hide: the art is hidden and deselected
//   show-all                Object > Show All: the hidden art of every
//                           visible, editable layer is shown and selected
//   lock-layer TITLE        locks the layer (its art deselected)
//   unlock-layer TITLE      unlocks it
//   group ART...            Object > Group: a new group right above the first
//                           art takes the art, in the order named; it is the
//                           selection
//   ungroup ART             Object > Ungroup: the group's members go where it
//                           was, in their order, and are the selection
//   arrange ART HOW         Object > Arrange: HOW is front, forward, backward
//                           or back (among the art's siblings)
//   reshape ART I DX DY [anchor|in|out]
//                           the direct-selection tool drags anchor I of the
//                           path (with its direction points), or only its
//                           in or out direction point, by DX, DY points
//   stroke-colour ART GRAY  sets the stroke colour of a path, or of every path
//                           inside ART: `black`, `white` or a gray ink 0..1
//   join ART ART            Object > Path > Join: the second open path's
//                           anchors go after the first's last anchor, and the
//                           second path is gone
//   cut-path ART I          the scissors at anchor I of an open path: the path
//                           keeps its anchors up to I, a copy right above it
//                           the anchors from I on
//
// Each is one undo step of the host, with the notifications it caused. ART is
// a reference as host/cli/art_reference.h reads it; art the user cannot click
// (locked or hidden, or in locked or hidden art or layer) is refused as
// `select` refuses it, and so is a layer's group art.
#include <cmath>
#include <ostream>
#include <vector>

#include "host/cli/action_table.h"
#include "host/cli/art_reference.h"
#include "host/host.h"
#include "host/io/document_format.h"
#include "host/model/document.h"
#include "host/notification_delivery.h"
#include "host/undo_steps.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

// The art a reference names, when the user could click it and it is no layer.
Art* FindClickableArt(const Document& document, const std::string& reference, std::string* e) {
    Art* art = FindArtByReference(document, reference, e);
    if (!art || !Selectable(*art, reference, e)) return nullptr;
    if (art->Role() == ArtRole::layerGroup) {
        *e = "'" + reference + "' is a layer: name the art in it";
        return nullptr;
    }
    return art;
}

bool FindClickableArts(const Document& document, const ScriptAction& a, std::vector<Art*>* found, std::string* e) {
    if (a.args.empty()) {
        *e = "'" + a.verb + "' takes the art to act on";
        return false;
    }
    for (const std::string& reference : a.args) {
        Art* art = FindClickableArt(document, reference, e);
        if (!art) return false;
        found->push_back(art);
    }
    return true;
}

// The path a reference names, one the user can click.
PathData* FindClickablePath(const Document& document, const std::string& reference, Art** art, std::string* e) {
    *art = FindClickableArt(document, reference, e);
    if (!*art) return nullptr;
    PathData* path = (*art)->Path();
    if (!path) *e = "'" + reference + "' is no path";
    return path;
}

bool ParseIndex(const std::string& text, size_t count, size_t* index, std::string* e) {
    double value = 0;
    if (!ParseReal(text, &value, e)) return false;
    if (value < 0 || value >= static_cast<double>(count) || value != std::floor(value)) {
        *e = "the path has no anchor " + text + " (it has " + std::to_string(count) + ")";
        return false;
    }
    *index = static_cast<size_t>(value);
    return true;
}

template <int32_t Attribute>
bool LockOrHide(ScriptContext& c, const ScriptAction& a, std::string* e) {
    const UserStep step(*c.host);
    Document* document = nullptr;
    std::vector<Art*> arts;
    if (!NeedDocument(c, &document, e) || !FindClickableArts(*document, a, &arts, e)) return false;
    for (Art* art : arts) {
        document->SetAttributes(*art, kAttrSelected, 0);
        document->SetAttributes(*art, Attribute, Attribute);
    }
    *c.out << (Attribute == kAttrLocked ? "locked " : "hidden ") << arts.size() << " art\n";
    DeliverNotifications(*c.host);
    return true;
}

bool ShowAll(ScriptContext& c, const ScriptAction& a, std::string* e) {
    const UserStep step(*c.host);
    Document* document = nullptr;
    if (!NeedArgs(a, 0, e) || !NeedDocument(c, &document, e)) return false;
    *c.out << "shown art in " << ClearAttributeInEditableLayers(*document, kAttrHidden) << " place(s)\n";
    DeliverNotifications(*c.host);
    return true;
}

template <bool Editable>
bool LockLayer(ScriptContext& c, const ScriptAction& a, std::string* e) {
    const UserStep step(*c.host);
    Document* document = nullptr;
    if (!NeedArgs(a, 1, e) || !NeedDocument(c, &document, e)) return false;
    Layer* layer = FindLayerByTitle(*document, a.args[0], e);
    if (!layer) return false;
    if (!Editable) document->SetAttributes(layer->Group(), kAttrSelected, 0);
    layer->editable = Editable;
    *c.out << (Editable ? "unlocked" : "locked") << " layer " << a.args[0] << "\n";
    DeliverNotifications(*c.host);
    return true;
}

bool Group(ScriptContext& c, const ScriptAction& a, std::string* e) {
    const UserStep step(*c.host);
    Document* document = nullptr;
    std::vector<Art*> arts;
    if (!NeedDocument(c, &document, e) || !FindClickableArts(*document, a, &arts, e)) return false;
    for (size_t i = 0; i < arts.size(); ++i)
        for (size_t j = 0; j < arts.size(); ++j)
            if (i != j && arts[i] == arts[j]) {
                *e = "'" + a.args[i] + "' is named twice";
                return false;
            }
    Art* group = nullptr;
    if (HostErr err = document->NewArt(ArtType::group, kHostPlaceAbove, *arts[0], &group)) {
        *e = "no group can be made there (" + CodeText(err) + ")";
        return false;
    }
    Art* last = nullptr;
    for (Art* art : arts) {
        const HostErr err = last ? document->MoveArt(*art, kHostPlaceBelow, *last)
                                 : document->MoveArt(*art, kHostPlaceInsideFirst, *group);
        if (err) {
            *e = "'" + a.args[0] + "' cannot go into a group (" + CodeText(err) + ")";
            return false;
        }
        last = art;
    }
    document->DeselectAll();
    document->SetAttributes(*group, kAttrSelected, kAttrSelected);
    *c.out << "grouped " << arts.size() << " art\n";
    DeliverNotifications(*c.host);
    return true;
}

bool Ungroup(ScriptContext& c, const ScriptAction& a, std::string* e) {
    const UserStep step(*c.host);
    Document* document = nullptr;
    if (!NeedArgs(a, 1, e) || !NeedDocument(c, &document, e)) return false;
    Art* group = FindClickableArt(*document, a.args[0], e);
    if (!group) return false;
    if (group->Type() != ArtType::group || !group->InChildList()) {
        *e = "'" + a.args[0] + "' is no group";
        return false;
    }
    std::vector<Art*> members;
    ForEachChild(*group, [&](Art& member) { members.push_back(&member); });
    document->DeselectAll();
    Art* above = group;
    for (Art* member : members) {
        if (HostErr err = document->MoveArt(*member, kHostPlaceBelow, *above)) {
            *e = "the group's art cannot leave it (" + CodeText(err) + ")";
            return false;
        }
        above = member;
    }
    if (HostErr err = document->DisposeArt(*group)) {
        *e = "the emptied group cannot be removed (" + CodeText(err) + ")";
        return false;
    }
    for (Art* member : members) document->SetAttributes(*member, kAttrSelected, kAttrSelected);
    *c.out << "ungrouped " << members.size() << " art\n";
    DeliverNotifications(*c.host);
    return true;
}

bool Arrange(ScriptContext& c, const ScriptAction& a, std::string* e) {
    const UserStep step(*c.host);
    Document* document = nullptr;
    if (!NeedArgs(a, 2, e) || !NeedDocument(c, &document, e)) return false;
    Art* art = FindClickableArt(*document, a.args[0], e);
    if (!art) return false;
    if (!art->InChildList()) {
        *e = "'" + a.args[0] + "' cannot be arranged";
        return false;
    }
    const std::string& how = a.args[1];
    HostErr err = kHostOK;
    if (how == "front")
        err = document->MoveArt(*art, kHostPlaceInsideFirst, *art->Parent());
    else if (how == "back")
        err = document->MoveArt(*art, kHostPlaceInsideLast, *art->Parent());
    else if (how == "forward")
        err = art->Prev() ? document->MoveArt(*art, kHostPlaceAbove, *art->Prev()) : kHostOK;
    else if (how == "backward")
        err = art->Next() ? document->MoveArt(*art, kHostPlaceBelow, *art->Next()) : kHostOK;
    else {
        *e = "'" + how + "' is no way to arrange art (front, forward, backward or back)";
        return false;
    }
    if (err) {
        *e = "'" + a.args[0] + "' cannot be arranged so (" + CodeText(err) + ")";
        return false;
    }
    *c.out << "arranged " << a.args[0] << " " << how << "\n";
    DeliverNotifications(*c.host);
    return true;
}

bool Reshape(ScriptContext& c, const ScriptAction& a, std::string* e) {
    const UserStep step(*c.host);
    Document* document = nullptr;
    Art* art = nullptr;
    size_t index = 0;
    double dx = 0, dy = 0;
    if (a.args.size() != 4 && a.args.size() != 5) {
        *e = "'reshape' takes ART INDEX DX DY, and anchor, in or out";
        return false;
    }
    const std::string part = a.args.size() == 5 ? a.args[4] : "anchor";
    if (part != "anchor" && part != "in" && part != "out") {
        *e = "'" + part + "' is no part of an anchor (anchor, in or out)";
        return false;
    }
    if (!NeedDocument(c, &document, e) || !ParseReal(a.args[2], &dx, e) || !ParseReal(a.args[3], &dy, e))
        return false;
    PathData* path = FindClickablePath(*document, a.args[0], &art, e);
    if (!path || !ParseIndex(a.args[1], path->anchors.size(), &index, e)) return false;
    Anchor moved = path->anchors[index];
    for (HostPoint* p : {&moved.point, &moved.in, &moved.out}) {
        const bool dragged = part == "anchor" || (part == "in" && p == &moved.in) || (part == "out" && p == &moved.out);
        if (!dragged) continue;
        p->x += dx;
        p->y += dy;
        if (std::fabs(p->x) > kMaxFileNumber || std::fabs(p->y) > kMaxFileNumber) {
            *e = "dragged that far, '" + a.args[0] + "' would leave what a document can hold";
            return false;
        }
    }
    path->anchors[index] = moved;
    document->NoteChange(*art);
    *c.out << "reshaped " << a.args[0] << " at anchor " << index << "\n";
    DeliverNotifications(*c.host);
    return true;
}

bool SetStrokeGrayTree(Document& document, Art& art, double gray) {
    if (PathData* path = art.Path()) {
        path->style.strokeColor = Color{kColorGray, {gray, 0, 0, 0}};
        document.NoteChange(art);
        return true;
    }
    bool set = false;
    ForEachChild(art, [&](Art& child) { set = SetStrokeGrayTree(document, child, gray) || set; });
    return set;
}

bool StrokeColour(ScriptContext& c, const ScriptAction& a, std::string* e) {
    const UserStep step(*c.host);
    Document* document = nullptr;
    if (!NeedArgs(a, 2, e) || !NeedDocument(c, &document, e)) return false;
    double gray = 0;
    if (a.args[1] == "black")
        gray = 1;
    else if (a.args[1] != "white" && !ParseReal(a.args[1], &gray, e))
        return false;
    if (gray < 0 || gray > 1) {
        *e = "a gray ink lies between 0 (white) and 1 (black)";
        return false;
    }
    Art* art = FindClickableArt(*document, a.args[0], e);
    if (!art) return false;
    if (!SetStrokeGrayTree(*document, *art, gray)) {
        *e = "'" + a.args[0] + "' holds no path";
        return false;
    }
    *c.out << "stroke colour of " << a.args[0] << ": " << gray << "\n";
    DeliverNotifications(*c.host);
    return true;
}

bool Join(ScriptContext& c, const ScriptAction& a, std::string* e) {
    const UserStep step(*c.host);
    Document* document = nullptr;
    Art *first = nullptr, *second = nullptr;
    if (!NeedArgs(a, 2, e) || !NeedDocument(c, &document, e)) return false;
    PathData* head = FindClickablePath(*document, a.args[0], &first, e);
    if (!head) return false;
    PathData* tail = FindClickablePath(*document, a.args[1], &second, e);
    if (!tail) return false;
    if (first == second || head->closed || tail->closed) {
        *e = "only two open paths join";
        return false;
    }
    head->anchors.insert(head->anchors.end(), tail->anchors.begin(), tail->anchors.end());
    head->widthProfile = WidthProfile{};
    document->NoteChange(*first);
    if (HostErr err = document->DisposeArt(*second)) {
        *e = "'" + a.args[1] + "' cannot be removed (" + CodeText(err) + ")";
        return false;
    }
    *c.out << "joined " << a.args[0] << " and " << a.args[1] << "\n";
    DeliverNotifications(*c.host);
    return true;
}

bool CutPath(ScriptContext& c, const ScriptAction& a, std::string* e) {
    const UserStep step(*c.host);
    Document* document = nullptr;
    Art* art = nullptr;
    size_t index = 0;
    if (!NeedArgs(a, 2, e) || !NeedDocument(c, &document, e)) return false;
    PathData* path = FindClickablePath(*document, a.args[0], &art, e);
    if (!path || !ParseIndex(a.args[1], path->anchors.size(), &index, e)) return false;
    if (path->closed || index == 0 || index + 1 == path->anchors.size()) {
        *e = "the scissors cut an open path at an inner anchor";
        return false;
    }
    Art* copy = nullptr;
    if (HostErr err = document->DuplicateArt(*art, kHostPlaceAbove, *art, &copy)) {
        *e = "'" + a.args[0] + "' cannot be cut (" + CodeText(err) + ")";
        return false;
    }
    PathData* rest = copy->Path();
    rest->anchors.erase(rest->anchors.begin(), rest->anchors.begin() + static_cast<std::ptrdiff_t>(index));
    rest->widthProfile = WidthProfile{};
    path->anchors.resize(index + 1);
    path->widthProfile = WidthProfile{};
    document->NoteChange(*art);
    document->NoteChange(*copy);
    *c.out << "cut " << a.args[0] << " at anchor " << index << "\n";
    DeliverNotifications(*c.host);
    return true;
}

}  // namespace

std::vector<ActionEntry> ObjectActions() {
    return {
        {"lock", &LockOrHide<kAttrLocked>},
        {"hide", &LockOrHide<kAttrHidden>},
        {"show-all", &ShowAll},
        {"lock-layer", &LockLayer<false>},
        {"unlock-layer", &LockLayer<true>},
        {"group", &Group},
        {"ungroup", &Ungroup},
        {"arrange", &Arrange},
        {"reshape", &Reshape},
        {"stroke-colour", &StrokeColour},
        {"join", &Join},
        {"cut-path", &CutPath},
    };
}

}  // namespace host
