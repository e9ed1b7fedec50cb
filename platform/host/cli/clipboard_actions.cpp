// Script verbs of the host's clipboard and of duplicating art, as the user
// copies and pastes art within a document, between documents and into
// another layer:
//
//   copy ART...             Edit > Copy: copies of the art (a plug-in art with
//                           its edit and result groups and data; names,
//                           styles, dictionaries) go to the clipboard, which
//                           keeps them after their document is closed
//   cut ART...              Edit > Cut: copies the art, then removes it
//   paste                   Edit > Paste: copies of the clipboard's art go in
//                           front of the art of the document's current layer
//                           (`layer TITLE`), in the order copied, and are the
//                           selection
//   duplicate ART DX DY     drags a copy off the art with Alt held: the copy
//                           goes right above the art, moved by DX, DY points,
//                           and is the selection
//
// cut, paste and duplicate are each one undo step of the host, with the
// notifications they caused. ART is a reference as host/cli/art_reference.h
// reads it; art that cannot be selected (locked or hidden, or in locked or
// hidden art or layer) is refused as `select` refuses it, and so is a layer.
#include <memory>
#include <ostream>
#include <vector>

#include "host/cli/action_table.h"
#include "host/cli/art_reference.h"
#include "host/host.h"
#include "host/model/document.h"
#include "host/notification_delivery.h"
#include "host/undo_steps.h"
#include "sdk/host_types.h"

namespace host {

namespace {

// The art the references name, each one an art the user can select.
bool FindCopiedArt(const Document& document, const ScriptAction& a, std::vector<Art*>* found, std::string* e) {
    if (a.args.empty()) {
        *e = "'" + a.verb + "' takes the art to copy";
        return false;
    }
    for (const std::string& reference : a.args) {
        Art* art = FindArtByReference(document, reference, e);
        if (!art || !Selectable(*art, reference, e)) return false;
        if (art->Role() == ArtRole::layerGroup) {
            *e = "'" + reference + "' is a layer: copy the art in it";
            return false;
        }
        found->push_back(art);
    }
    return true;
}

// The art to the clipboard, in the order named (replacing what it held).
bool CopyToClipboard(Host& host, const std::vector<Art*>& art, std::string* e) {
    auto clipboard = std::make_unique<Document>();
    Art& group = clipboard->InsertLayer(0, u"clipboard").Group();
    for (Art* a : art) {
        if (HostErr err = clipboard->DuplicateArt(*a, kHostPlaceInsideLast, group, nullptr)) {
            *e = "the art cannot be copied (" + CodeText(err) + ")";
            return false;
        }
    }
    host.clipboard = std::move(clipboard);
    return true;
}

bool Copy(ScriptContext& c, const ScriptAction& a, std::string* e) {
    Document* document = nullptr;
    std::vector<Art*> art;
    if (!NeedDocument(c, &document, e) || !FindCopiedArt(*document, a, &art, e)) return false;
    if (!CopyToClipboard(*c.host, art, e)) return false;
    *c.out << "copied " << art.size() << " art\n";
    return true;
}

bool Cut(ScriptContext& c, const ScriptAction& a, std::string* e) {
    const UserStep step(*c.host);
    Document* document = nullptr;
    std::vector<Art*> art;
    if (!NeedDocument(c, &document, e) || !FindCopiedArt(*document, a, &art, e)) return false;
    if (!CopyToClipboard(*c.host, art, e)) return false;
    for (Art* cut : art) {
        if (HostErr err = document->DisposeArt(*cut)) {
            *e = "the art cannot be removed (" + CodeText(err) + ")";
            return false;
        }
    }
    *c.out << "cut " << art.size() << " art\n";
    DeliverNotifications(*c.host);
    return true;
}

bool Paste(ScriptContext& c, const ScriptAction& a, std::string* e) {
    const UserStep step(*c.host);
    Document* document = nullptr;
    if (!NeedArgs(a, 0, e) || !NeedDocument(c, &document, e)) return false;
    if (!c.host->clipboard) {
        *e = "the clipboard is empty";
        return false;
    }
    Layer* layer = document->CurrentLayer();
    if (!layer) {
        *e = "the document has no layer to paste into";
        return false;
    }
    for (const Layer* l = layer; l; l = l->Parent()) {
        if (!l->visible || !l->editable) {
            *e = "the current layer is hidden or locked (or lies in such a layer): the host pastes nothing there";
            return false;
        }
    }
    document->DeselectAll();
    Art* above = nullptr;
    int pasted = 0;
    for (Art* art = c.host->clipboard->LayerAt(0)->Group().FirstChild(); art; art = art->Next()) {
        Art* copy = nullptr;
        const HostErr err = above ? document->DuplicateArt(*art, kHostPlaceBelow, *above, &copy)
                                  : document->DuplicateArt(*art, kHostPlaceInsideFirst, layer->Group(), &copy);
        if (err) {
            *e = "the clipboard's art cannot be pasted here (" + CodeText(err) + ")";
            return false;
        }
        document->SetAttributes(*copy, kAttrSelected, kAttrSelected);
        above = copy;
        ++pasted;
    }
    *c.out << "pasted " << pasted << " art\n";
    DeliverNotifications(*c.host);
    return true;
}

bool Duplicate(ScriptContext& c, const ScriptAction& a, std::string* e) {
    const UserStep step(*c.host);
    Document* document = nullptr;
    double dx = 0, dy = 0;
    std::vector<Art*> art;
    if (!NeedArgs(a, 3, e) || !NeedDocument(c, &document, e) || !ParseReal(a.args[1], &dx, e) ||
        !ParseReal(a.args[2], &dy, e))
        return false;
    Art* source = FindArtByReference(*document, a.args[0], e);
    if (!source || !Selectable(*source, a.args[0], e)) return false;
    if (source->Role() == ArtRole::layerGroup || !MoveFits(*source, dx, dy)) {
        *e = "'" + a.args[0] + "' cannot be duplicated there";
        return false;
    }
    Art* copy = nullptr;
    if (HostErr err = document->DuplicateArt(*source, kHostPlaceAbove, *source, &copy)) {
        *e = "'" + a.args[0] + "' cannot be duplicated (" + CodeText(err) + ")";
        return false;
    }
    MoveTree(*document, *copy, dx, dy);
    document->DeselectAll();
    document->SetAttributes(*copy, kAttrSelected, kAttrSelected);
    *c.out << "duplicated " << a.args[0] << " by " << dx << " " << dy << "\n";
    DeliverNotifications(*c.host);
    return true;
}

}  // namespace

std::vector<ActionEntry> ClipboardActions() {
    return {
        {"copy", &Copy},
        {"cut", &Cut},
        {"paste", &Paste},
        {"duplicate", &Duplicate},
    };
}

}  // namespace host
