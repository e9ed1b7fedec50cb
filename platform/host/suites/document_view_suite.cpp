// AI Document View Suite: the open document's one view, its zoom and the
// document rectangle it shows. A null view is the current view; the only other
// handle a function accepts is the one function 10 answers. Outputs are written
// only on success.
#include "host/suites/document_access.h"
#include "host/suites/installers.h"

namespace host {

namespace {

HostView HandleOf(DocumentView& view) { return reinterpret_cast<HostView>(&view); }

HostErr FindView(HostView handle, const DocumentView** found) {
    Document* document = OpenDocumentOrNull();
    if (!document) return kHostErrNoDocument;
    if (handle && handle != HandleOf(document->view)) return kHostErrBadHandle;
    if (!document->view.Valid()) return kHostErrBadParam;
    *found = &document->view;
    return kHostOK;
}

HostErr GetViewBounds(HostView view, HostRect* bounds) {
    if (!bounds) return kHostErrBadParam;
    const DocumentView* found = nullptr;
    if (HostErr err = FindView(view, &found)) return err;
    *bounds = found->Bounds();
    return kHostOK;
}

HostErr GetViewZoom(HostView view, double* zoom) {
    if (!zoom) return kHostErrBadParam;
    const DocumentView* found = nullptr;
    if (HostErr err = FindView(view, &found)) return err;
    *zoom = found->zoom;
    return kHostOK;
}

HostErr DocumentToViewPoint(HostView view, const HostPoint* point, HostPoint* pixel) {
    if (!point || !pixel) return kHostErrBadParam;
    const DocumentView* found = nullptr;
    if (HostErr err = FindView(view, &found)) return err;
    *pixel = found->ToWindow(*point);
    return kHostOK;
}

HostErr GetCurrentView(HostView* view) {
    if (!view) return kHostErrBadParam;
    Document* document = OpenDocumentOrNull();
    if (!document) return kHostErrNoDocument;
    *view = HandleOf(document->view);
    return kHostOK;
}

}  // namespace

void Install(HostDocumentViewSuite& table) {
    table.GetViewBounds = &GetViewBounds;
    table.GetViewZoom = &GetViewZoom;
    table.DocumentToViewPoint = &DocumentToViewPoint;
    table.GetCurrentView = &GetCurrentView;
}

}  // namespace host
