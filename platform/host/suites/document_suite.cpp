#include "host/host.h"
#include "host/notification_delivery.h"
#include "host/model/document.h"
#include "host/suites/installers.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

HostErr GetRulerUnits(int16_t* units) {
    if (!units) return kHostErrBadParam;
    const Document* document = Host::Current().CurrentDocument();
    if (!document) return kHostErrNoDocument;
    *units = document->rulerUnits;
    return kHostOK;
}

// The open document's handle is the address of its model; null when none is open.
HostErr GetCurrentDocument(HostDocument* document) {
    if (!document) return kHostErrBadParam;
    *document = reinterpret_cast<HostDocument>(Host::Current().CurrentDocument());
    return kHostOK;
}

// A redraw of the open document: the plug-in art waiting for an update is
// updated first (the stand-in has no window to paint).
HostErr RedrawDocument() {
    Host& host = Host::Current();
    if (!host.CurrentDocument()) return kHostErrNoDocument;
    ++host.redrawCount;
    DeliverPluginGroupUpdatesNow(host);
    return kHostOK;
}

// The open document's dictionary; the document keeps it, and the handle is not
// counted.
HostErr GetDocumentDictionary(HostDictionary* dictionary) {
    if (!dictionary) return kHostErrBadParam;
    if (!Host::Current().CurrentDocument()) return kHostErrNoDocument;
    *dictionary = DocumentDictionaryHandle();
    return kHostOK;
}

}  // namespace

void Install(HostDocumentSuite& table) {
    table.GetRulerUnits = &GetRulerUnits;
    table.RedrawDocument = &RedrawDocument;
    table.GetCurrentDocument = &GetCurrentDocument;
    table.GetDocumentDictionary = &GetDocumentDictionary;
}

}  // namespace host
