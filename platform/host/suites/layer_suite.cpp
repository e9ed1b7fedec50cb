// AI Layer Suite: the document's top-level layers, index 0 topmost, their
// sublayers, titles, visibility and editability, and the current layer. Every function writes its
// outputs only when it succeeds.
#include <string>

#include "host/suites/document_access.h"
#include "host/suites/installers.h"
#include "host/ustring.h"

namespace host {

namespace {

// With no document open, every layer handle is refused as kHostErrBadHandle rather than
// kHostErrNoDocument.
HostErr FindLayer(HostLayer handle, Layer** found) {
    Document* document = OpenDocumentOrNull();
    Layer* layer = document ? document->FindLayer(handle) : nullptr;
    if (!layer) return kHostErrBadHandle;
    *found = layer;
    return kHostOK;
}

HostErr CountLayers(int32_t* count) {
    if (!count) return kHostErrBadParam;
    Document* document = OpenDocumentOrNull();
    if (!document) return kHostErrNoDocument;
    *count = document->LayerCount();
    return kHostOK;
}

HostErr GetNthLayer(int32_t index, HostLayer* layer) {
    if (!layer) return kHostErrBadParam;
    Document* document = OpenDocumentOrNull();
    if (!document) return kHostErrNoDocument;
    // When LayerAt finds no layer at the index, the call answers kHostErrBadParam, not a bad
    // handle.
    Layer* found = document->LayerAt(index);
    if (!found) return kHostErrBadParam;
    *layer = found->Handle();
    return kHostOK;
}

// The next layer of a top-level layer is the one below it; of a sublayer, the
// next sublayer of the same parent.
HostErr GetNextLayer(HostLayer layer, HostLayer* next) {
    if (!next) return kHostErrBadParam;
    Layer* found = nullptr;
    if (HostErr err = FindLayer(layer, &found)) return err;
    // FindLayer succeeds only with a document open, so OpenDocumentOrNull is not null here.
    Layer* below = OpenDocumentOrNull()->NextLayer(*found);
    *next = below ? below->Handle() : nullptr;
    return kHostOK;
}

HostErr GetFirstSublayer(HostLayer layer, HostLayer* sublayer) {
    if (!sublayer) return kHostErrBadParam;
    Layer* found = nullptr;
    if (HostErr err = FindLayer(layer, &found)) return err;
    // A layer without sublayers answers null with success.
    Layer* first = OpenDocumentOrNull()->FirstSublayer(*found);
    *sublayer = first ? first->Handle() : nullptr;
    return kHostOK;
}

HostErr GetCurrentLayer(HostLayer* layer) {
    if (!layer) return kHostErrBadParam;
    Document* document = OpenDocumentOrNull();
    if (!document) return kHostErrNoDocument;
    // When there is no current layer, null goes out with success.
    Layer* current = document->CurrentLayer();
    *layer = current ? current->Handle() : nullptr;
    return kHostOK;
}

HostErr SetCurrentLayer(HostLayer layer) {
    Layer* found = nullptr;
    if (HostErr err = FindLayer(layer, &found)) return err;
    OpenDocumentOrNull()->SetCurrentLayer(*found);
    return kHostOK;
}

// Top-level layers and sublayers are counted alike, so titles number all layers: with two
// top-level layers and one sublayer the next title is Layer 4.
int CountAllLayers(const Document& document) {
    int count = 0;
    document.ForEachLayer([&](const Layer&) { ++count; });
    return count;
}

std::u16string NewLayerTitle(const Document& document) {
    const std::string title = "Layer " + std::to_string(CountAllLayers(document) + 1);
    // The title holds only ASCII bytes, so widening each byte to one char16_t gives its UTF-16
    // form.
    return std::u16string(title.begin(), title.end());
}

// A sublayer beside a sublayer, or inside any layer, first or last.
HostErr InsertSublayer(Document& document, Layer& reference, int16_t placement, HostLayer* layer) {
    Layer* made = nullptr;
    // Inside first inserts before the reference group's first child; inside last passes null,
    // which places the sublayer last.
    if (placement == kHostPlaceInsideFirst || placement == kHostPlaceInsideLast) {
        made = document.InsertSublayer(reference, placement == kHostPlaceInsideFirst ? reference.Group().FirstChild()
                                                                                     : nullptr,
                                       NewLayerTitle(document));
    } else if (reference.Parent()) {
        // Above inserts before the reference's own group; below inserts before the group after it,
        // which is null when the reference is last, so the sublayer goes to the end.
        Art* before = placement == kHostPlaceAbove ? &reference.Group() : reference.Group().Next();
        made = document.InsertSublayer(*reference.Parent(), before, NewLayerTitle(document));
    }
    // made stays null when document.InsertSublayer makes nothing, or for above or below beside a
    // reference with no parent.
    if (!made) return kHostErrBadParam;
    // The new sublayer becomes current, as a new top-level layer does.
    document.SetCurrentLayer(*made);
    *layer = made->Handle();
    return kHostOK;
}

// A new layer titled "Layer n", which becomes the current layer: placement 5
// on top of the layers, 6 at the bottom (with or without a reference), 1
// directly above the reference, 2 directly below it (a sublayer beside a
// sublayer), 3 and 4 a sublayer first or last inside the reference.
HostErr InsertLayer(HostLayer reference, int16_t placement, HostLayer* layer) {
    if (!layer) return kHostErrBadParam;
    Document* document = OpenDocumentOrNull();
    if (!document) return kHostErrNoDocument;
    // Placements 3 and 4 always need a reference; 1 and 2 with a sublayer reference go to
    // InsertSublayer, while with a top-level reference they fall through to an index among the
    // top-level layers.
    if (placement == kHostPlaceInsideFirst || placement == kHostPlaceInsideLast ||
        ((placement == kHostPlaceAbove || placement == kHostPlaceBelow) && reference)) {
        Layer* found = nullptr;
        if (HostErr err = FindLayer(reference, &found)) return err;
        if (found->Parent() || placement == kHostPlaceInsideFirst || placement == kHostPlaceInsideLast)
            return InsertSublayer(*document, *found, placement, layer);
    }
    int index = 0;
    if (placement == kHostPlaceLayerTop) {
        index = 0;
    } else if (placement == kHostPlaceLayerBottom) {
        index = document->LayerCount();
    } else if (placement == kHostPlaceAbove || placement == kHostPlaceBelow) {
        Layer* found = nullptr;
        if (HostErr err = FindLayer(reference, &found)) return err;
        // With three top-level layers, below the layer at index 1 inserts at index 2 and above it
        // at index 1; bottom inserts at index 3, after every layer.
        index = document->IndexOfLayer(*found) + (placement == kHostPlaceBelow ? 1 : 0);
    } else {
        // Any other placement value is refused before a layer is made.
        return kHostErrBadParam;
    }
    // The title is counted before the new layer exists, so it is one more than the layers there
    // were.
    Layer& made = document->InsertLayer(index, NewLayerTitle(*document));
    document->SetCurrentLayer(made);
    *layer = made.Handle();
    return kHostOK;
}

HostErr GetLayerVisible(HostLayer layer, int32_t* visible) {
    if (!visible) return kHostErrBadParam;
    Layer* found = nullptr;
    if (HostErr err = FindLayer(layer, &found)) return err;
    *visible = found->visible ? 1 : 0;
    return kHostOK;
}

HostErr SetLayerVisible(HostLayer layer, int32_t visible) {
    Layer* found = nullptr;
    if (HostErr err = FindLayer(layer, &found)) return err;
    Document* document = OpenDocumentOrNull();
    document->SetLayerVisible(*found, visible != 0);
    // The visibility change is noted in the document's changes under the layer's handle value.
    document->Changes().LayerOptionsSet(found->HandleValue());
    return kHostOK;
}

HostErr GetLayerTitle(HostLayer layer, HostUString* title) {
    if (!title) return kHostErrBadParam;
    Layer* found = nullptr;
    if (HostErr err = FindLayer(layer, &found)) return err;
    *title = NewUString(found->title);
    return kHostOK;
}

HostErr SetLayerTitle(HostLayer layer, HostUString title) {
    // UStringText is read only after IsUStringHandle accepts the handle.
    if (!IsUStringHandle(title)) return kHostErrBadHandle;
    Layer* found = nullptr;
    if (HostErr err = FindLayer(layer, &found)) return err;
    // The layer keeps the UTF-16 text of the string handle, not the handle.
    found->title = UStringText(title);
    return kHostOK;
}

// The first layer with the title, top-level layers topmost first, each
// followed by its sublayers; null, and success, when none has it.
HostErr FindLayerByTitle(HostLayer* layer, HostUString title) {
    if (!layer) return kHostErrBadParam;
    // The string handle is checked before the document, so a bad string answers kHostErrBadHandle
    // even with no document open.
    if (!IsUStringHandle(title)) return kHostErrBadHandle;
    Document* document = OpenDocumentOrNull();
    if (!document) return kHostErrNoDocument;
    const std::u16string& text = UStringText(title);
    HostLayer found = nullptr;
    // The !found test keeps the first match in visiting order while the walk goes on over the
    // rest.
    document->ForEachLayer([&](const Layer& each) {
        // Titles match only when their UTF-16 units are all equal, so case counts.
        if (!found && each.title == text) found = each.Handle();
    });
    *layer = found;
    return kHostOK;
}

HostErr GetLayerEditable(HostLayer layer, int32_t* editable) {
    if (!editable) return kHostErrBadParam;
    Layer* found = nullptr;
    if (HostErr err = FindLayer(layer, &found)) return err;
    *editable = found->editable ? 1 : 0;
    return kHostOK;
}

HostErr SetLayerEditable(HostLayer layer, int32_t editable) {
    Layer* found = nullptr;
    if (HostErr err = FindLayer(layer, &found)) return err;
    found->editable = editable != 0;
    return kHostOK;
}

}  // namespace

// Every function goes through Guarded, so an allocation failure while making a title or a string
// handle answers kHostErrNoMemory instead of unwinding into the plug-in.
void Install(HostLayerSuite& table) {
    table.CountLayers = &Guarded<&CountLayers>::Call;
    table.GetNthLayer = &Guarded<&GetNthLayer>::Call;
    table.GetCurrentLayer = &Guarded<&GetCurrentLayer>::Call;
    table.SetCurrentLayer = &Guarded<&SetCurrentLayer>::Call;
    table.GetNextLayer = &Guarded<&GetNextLayer>::Call;
    table.InsertLayer = &Guarded<&InsertLayer>::Call;
    table.GetLayerVisible = &Guarded<&GetLayerVisible>::Call;
    table.SetLayerVisible = &Guarded<&SetLayerVisible>::Call;
    table.GetLayerEditable = &Guarded<&GetLayerEditable>::Call;
    table.SetLayerEditable = &Guarded<&SetLayerEditable>::Call;
    table.GetLayerTitle = &Guarded<&GetLayerTitle>::Call;
    table.SetLayerTitle = &Guarded<&SetLayerTitle>::Call;
    table.FindLayerByTitle = &Guarded<&FindLayerByTitle>::Call;
    table.GetFirstSublayer = &Guarded<&GetFirstSublayer>::Call;
}

}  // namespace host
