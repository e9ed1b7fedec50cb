// AI Layer Suite: the document's top-level layers, index 0 topmost, their
// titles, visibility and editability, and the current layer. Every function writes its
// outputs only when it succeeds.
#include <string>

#include "host/suites/document_access.h"
#include "host/suites/installers.h"
#include "host/ustring.h"

namespace host {

namespace {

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
    Layer* found = document->LayerAt(index);
    if (!found) return kHostErrBadParam;
    *layer = found->Handle();
    return kHostOK;
}

// Layers have no sublayers here: the next layer of a top-level layer is the one
// below it.
HostErr GetNextLayer(HostLayer layer, HostLayer* next) {
    if (!next) return kHostErrBadParam;
    Layer* found = nullptr;
    if (HostErr err = FindLayer(layer, &found)) return err;
    const Document& document = *OpenDocumentOrNull();
    Layer* below = document.LayerAt(document.IndexOfLayer(*found) + 1);
    *next = below ? below->Handle() : nullptr;
    return kHostOK;
}

HostErr GetCurrentLayer(HostLayer* layer) {
    if (!layer) return kHostErrBadParam;
    Document* document = OpenDocumentOrNull();
    if (!document) return kHostErrNoDocument;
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

// A new top-level layer titled "Layer n", which becomes the current layer:
// placement 5 on top of the layers, 6 at the bottom (with or without a
// reference), 1 directly above the reference, 2 directly below it. There are no
// sublayers, so the placements inside a reference answer kHostErrBadParam.
HostErr InsertLayer(HostLayer reference, int16_t placement, HostLayer* layer) {
    if (!layer) return kHostErrBadParam;
    Document* document = OpenDocumentOrNull();
    if (!document) return kHostErrNoDocument;
    int index = 0;
    if (placement == kHostPlaceLayerTop) {
        index = 0;
    } else if (placement == kHostPlaceLayerBottom) {
        index = document->LayerCount();
    } else if (placement == kHostPlaceAbove || placement == kHostPlaceBelow) {
        Layer* found = nullptr;
        if (HostErr err = FindLayer(reference, &found)) return err;
        index = document->IndexOfLayer(*found) + (placement == kHostPlaceBelow ? 1 : 0);
    } else {
        return kHostErrBadParam;
    }
    const std::string title = "Layer " + std::to_string(document->LayerCount() + 1);
    Layer& made = document->InsertLayer(index, std::u16string(title.begin(), title.end()));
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
    found->visible = visible != 0;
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
    if (!IsUStringHandle(title)) return kHostErrBadHandle;
    Layer* found = nullptr;
    if (HostErr err = FindLayer(layer, &found)) return err;
    found->title = UStringText(title);
    return kHostOK;
}

// The topmost layer with the title; null, and success, when none has it.
HostErr FindLayerByTitle(HostLayer* layer, HostUString title) {
    if (!layer) return kHostErrBadParam;
    if (!IsUStringHandle(title)) return kHostErrBadHandle;
    Document* document = OpenDocumentOrNull();
    if (!document) return kHostErrNoDocument;
    const std::u16string& text = UStringText(title);
    for (int i = 0; i < document->LayerCount(); ++i) {
        if (document->LayerAt(i)->title == text) {
            *layer = document->LayerAt(i)->Handle();
            return kHostOK;
        }
    }
    *layer = nullptr;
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
}

}  // namespace host
