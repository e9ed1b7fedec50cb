#include "host/host.h"
#include "host/suites/installers.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

HostErr GetRulerUnits(int16_t* units) {
    if (!units) return kHostErrBadParam;
    Host& host = Host::Current();
    if (!host.CurrentDocument()) return kHostErrNoDocument;
    *units = host.rulerUnits;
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
    table.GetDocumentDictionary = &GetDocumentDictionary;
}

}  // namespace host
