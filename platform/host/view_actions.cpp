/*
 * Changes the current document's view by copying it, editing the copy and installing it with
 * SetView. SetView rejects a view that is not Valid() before anything is stored, and then calls
 * DeliverNotifications.
 */
#include "host/view_actions.h"

#include "host/host.h"
#include "host/model/document.h"
#include "host/notification_delivery.h"

namespace host {

namespace {

bool SetView(Host& host, const DocumentView& view) {
    Document* document = host.CurrentDocument();
    if (!document || !view.Valid()) return false;
    document->view = view;
    DeliverNotifications(host);
    return true;
}

}  // namespace

bool ZoomView(Host& host, double factor) {
    Document* document = host.CurrentDocument();
    if (!document) return false;
    // Working on a copy leaves the document's view untouched when SetView rejects the result.
    DocumentView view = document->view;
    view.zoom *= factor;
    return SetView(host, view);
}

bool ScrollView(Host& host, double dx, double dy) {
    Document* document = host.CurrentDocument();
    if (!document) return false;
    DocumentView view = document->view;
    view.centre.x += dx;
    view.centre.y += dy;
    return SetView(host, view);
}

}  // namespace host
