// AI Layer Suite: the document's top-level layers, index 0 topmost, and their
// titles. Every function writes its outputs only when it succeeds.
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

}  // namespace

void Install(HostLayerSuite& table) {
    table.CountLayers = &Guarded<&CountLayers>::Call;
    table.GetNthLayer = &Guarded<&GetNthLayer>::Call;
    table.GetNextLayer = &Guarded<&GetNextLayer>::Call;
    table.GetLayerTitle = &Guarded<&GetLayerTitle>::Call;
    table.SetLayerTitle = &Guarded<&SetLayerTitle>::Call;
    table.FindLayerByTitle = &Guarded<&FindLayerByTitle>::Call;
}

}  // namespace host
