// AI Art Suite: the art tree of the open document. Every function checks its
// handles (an unknown or disposed one answers kHostErrBadHandle) and writes its
// outputs only when it succeeds.
#include "host/dictionary_ref.h"
#include "host/model/art_order.h"
#include "host/model/path_geometry.h"
#include "host/suites/art_selection.h"
#include "host/suites/art_state.h"
#include "host/suites/document_access.h"
#include "host/suites/installers.h"
#include "host/ustring.h"

namespace host {

namespace {

HostErr NewArt(int16_t type, int16_t paintOrder, HostArt reference, HostArt* art) {
    if (!art || !IsKnownArtType(type)) return kHostErrBadParam;
    Document* document = OpenDocumentOrNull();
    if (!document) return kHostErrNoDocument;
    Art* ref = document->FindArt(reference);
    if (!ref) return kHostErrBadHandle;
    Art* made = nullptr;
    if (HostErr err = document->NewArt(static_cast<ArtType>(type), paintOrder, *ref, &made)) return err;
    *art = made->Handle();
    return kHostOK;
}

HostErr DisposeArt(HostArt art) {
    Art* found = FindOpenArt(art);
    if (!found) return kHostErrBadHandle;
    return OpenDocumentOrNull()->DisposeArt(*found);
}

HostErr ReorderArt(HostArt art, int16_t paintOrder, HostArt reference) {
    Art* found = FindOpenArt(art);
    Art* ref = FindOpenArt(reference);
    if (!found || !ref) return kHostErrBadHandle;
    return OpenDocumentOrNull()->MoveArt(*found, paintOrder, *ref);
}

HostErr DuplicateArt(HostArt art, int16_t paintOrder, HostArt reference, HostArt* copy) {
    Art* found = FindOpenArt(art);
    Art* ref = FindOpenArt(reference);
    if (!found || !ref) return kHostErrBadHandle;
    Art* made = nullptr;
    if (HostErr err = OpenDocumentOrNull()->DuplicateArt(*found, paintOrder, *ref, &made)) return err;
    if (copy) *copy = made->Handle();
    return kHostOK;
}

HostErr GetFirstArtOfLayer(HostLayer layer, HostArt* group) {
    if (!group) return kHostErrBadParam;
    Document* document = OpenDocumentOrNull();
    Layer* found = document ? document->FindLayer(layer) : nullptr;
    if (!found) return kHostErrBadHandle;
    *group = found->Group().Handle();
    return kHostOK;
}

HostErr GetLayerOfArt(HostArt art, HostLayer* layer) {
    if (!layer) return kHostErrBadParam;
    Art* found = FindOpenArt(art);
    if (!found) return kHostErrBadHandle;
    Layer* owner = OpenDocumentOrNull()->LayerOf(*found);
    *layer = owner ? owner->Handle() : nullptr;
    return kHostOK;
}

HostErr GetArtType(HostArt art, int16_t* type) {
    if (!type) return kHostErrBadParam;
    Art* found = FindOpenArt(art);
    if (!found) return kHostErrBadHandle;
    *type = static_cast<int16_t>(found->Type());
    return kHostOK;
}

HostErr GetArtUserAttr(HostArt art, int32_t mask, int32_t* attributes) {
    if (!attributes) return kHostErrBadParam;
    Art* found = FindOpenArt(art);
    if (!found) return kHostErrBadHandle;
    *attributes = SelectionReading().Attributes(*found, mask);
    return kHostOK;
}

HostErr SetArtUserAttr(HostArt art, int32_t mask, int32_t value) {
    Art* found = FindOpenArt(art);
    if (!found) return kHostErrBadHandle;
    OpenDocumentOrNull()->SetAttributes(*found, mask, value);
    return kHostOK;
}

// Answers a neighbour of the art: first child, last child, next or previous sibling.
template <Art* (Art::*Step)() const>
HostErr Neighbour(HostArt art, HostArt* neighbour) {
    if (!neighbour) return kHostErrBadParam;
    Art* found = FindOpenArt(art);
    if (!found) return kHostErrBadHandle;
    Art* next = (found->*Step)();
    *neighbour = next ? next->Handle() : nullptr;
    return kHostOK;
}

// Bounds in document points: a path's exact cubic bounds, a container's union,
// plug-in art's result group, a raster's pixel rectangle. Art that shows nothing
// answers kNoArtBounds, which fails right >= left and top >= bottom.
HostErr GetArtBounds(HostArt art, HostRect* bounds) {
    if (!bounds) return kHostErrBadParam;
    Art* found = FindOpenArt(art);
    if (!found) return kHostErrBadHandle;
    *bounds = ArtBounds(*found, nullptr);
    return kHostOK;
}

// The same through a matrix (null: none). The option flags are accepted; every
// option gives the geometric bounds.
HostErr GetArtTransformBounds(HostArt art, const HostMatrix* matrix, int32_t /*flags*/, HostRect* bounds) {
    if (!bounds) return kHostErrBadParam;
    Art* found = FindOpenArt(art);
    if (!found) return kHostErrBadHandle;
    *bounds = ArtBounds(*found, matrix);
    return kHostOK;
}

// A counted reference to the art's dictionary; the caller releases it.
HostErr GetDictionary(HostArt art, HostDictionary* dictionary) {
    if (!dictionary) return kHostErrBadParam;
    if (!FindOpenArt(art)) return kHostErrBadHandle;
    *dictionary = AcquireArtDictionary(art);
    return kHostOK;
}

HostErr SetArtName(HostArt art, HostUString name) {
    Art* found = FindOpenArt(art);
    if (!found || !IsUStringHandle(name)) return kHostErrBadHandle;
    OpenDocumentOrNull()->Rename(*found, UStringText(name));
    return kHostOK;
}

HostErr GetArtName(HostArt art, HostUString* name, int32_t* isDefaultName) {
    if (!name) return kHostErrBadParam;
    Art* found = FindOpenArt(art);
    if (!found) return kHostErrBadHandle;
    *name = NewUString(found->Name());
    if (isDefaultName) *isDefaultName = found->HasCustomName() ? 0 : 1;
    return kHostOK;
}

HostErr IsArtLayerGroup(HostArt art, int32_t* isLayerGroup) {
    if (!isLayerGroup) return kHostErrBadParam;
    Art* found = FindOpenArt(art);
    if (!found) return kHostErrBadHandle;
    *isLayerGroup = found->Role() == ArtRole::layerGroup ? 1 : 0;
    return kHostOK;
}

// Every selector answers the same stamp: the newest change to the art or below it.
HostErr GetArtTimeStamp(HostArt art, int32_t /*selector*/, uintptr_t* stamp) {
    if (!stamp) return kHostErrBadParam;
    Art* found = FindOpenArt(art);
    if (!found) return kHostErrBadHandle;
    *stamp = static_cast<uintptr_t>(found->Stamp());
    return kHostOK;
}

// Of two linked paths, the one later in document order (further back in the
// paint order) answers 2 and the other 0, so exactly one of a pair draws what
// they share; the answer follows where the paths lie, which a document keeps
// when saved and opened again, and not their handles, which it does not.
HostErr GetPathPairOrder(HostArt path, HostArt partner, int16_t* order) {
    if (!order) return kHostErrBadParam;
    Art* found = FindOpenArt(path);
    Art* other = FindOpenArt(partner);
    if (!found || !other) return kHostErrBadHandle;
    *order = ComesBeforeInDocument(*OpenDocumentOrNull(), *other, *found) ? 2 : 0;
    return kHostOK;
}

HostErr MarkArtModified(HostArt art, int32_t /*flags*/) {
    Art* found = FindOpenArt(art);
    if (!found) return kHostErrBadHandle;
    OpenDocumentOrNull()->MarkModified(*found);
    return kHostOK;
}

HostErr GetDefaultArtName(HostArt art, HostUString* name) {
    if (!name) return kHostErrBadParam;
    Art* found = FindOpenArt(art);
    if (!found) return kHostErrBadHandle;
    *name = NewUString(found->DefaultName());
    return kHostOK;
}

}  // namespace

void Install(HostArtSuite& table) {
    table.NewArt = &Guarded<&NewArt>::Call;
    table.DisposeArt = &Guarded<&DisposeArt>::Call;
    table.ReorderArt = &Guarded<&ReorderArt>::Call;
    table.DuplicateArt = &Guarded<&DuplicateArt>::Call;
    table.GetFirstArtOfLayer = &Guarded<&GetFirstArtOfLayer>::Call;
    table.GetLayerOfArt = &Guarded<&GetLayerOfArt>::Call;
    table.GetArtType = &Guarded<&GetArtType>::Call;
    table.GetArtUserAttr = &Guarded<&GetArtUserAttr>::Call;
    table.SetArtUserAttr = &Guarded<&SetArtUserAttr>::Call;
    table.GetArtFirstChild = &Guarded<&Neighbour<&Art::FirstChild>>::Call;
    table.GetArtSibling = &Guarded<&Neighbour<&Art::Next>>::Call;
    table.GetArtPriorSibling = &Guarded<&Neighbour<&Art::Prev>>::Call;
    table.ValidArt = &ValidArt;
    table.GetArtLastChild = &Guarded<&Neighbour<&Art::LastChild>>::Call;
    table.GetArtBounds = &Guarded<&GetArtBounds>::Call;
    table.GetArtTransformBounds = &Guarded<&GetArtTransformBounds>::Call;
    table.GetDictionary = &Guarded<&GetDictionary>::Call;
    table.SetArtName = &Guarded<&SetArtName>::Call;
    table.GetArtName = &Guarded<&GetArtName>::Call;
    table.IsArtLayerGroup = &Guarded<&IsArtLayerGroup>::Call;
    table.GetArtTimeStamp = &Guarded<&GetArtTimeStamp>::Call;
    table.GetPathPairOrder = &Guarded<&GetPathPairOrder>::Call;
    table.MarkArtModified = &Guarded<&MarkArtModified>::Call;
    table.GetDefaultArtName = &Guarded<&GetDefaultArtName>::Call;
}

}  // namespace host
