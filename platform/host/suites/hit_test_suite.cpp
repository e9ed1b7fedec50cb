// AI Hit Test Suite: what lies under a document point, for a plug-in's tool.
// A hit is handed out as a handle until it is released; a hit test that finds
// nothing still answers a hit, whose record names no art.
#include "host/hit_testing.h"
#include "host/suites/document_access.h"
#include "host/suites/installers.h"

namespace host {

namespace {

// The tolerance in document points: the host's pixel tolerance at the view's zoom.
double Tolerance(const Host& host, const Document& document) {
    const double zoom = document.view.Valid() ? document.view.zoom : 1.0;
    return host.tools.hitTolerancePixels / zoom;
}

HostErr HitTest(HostArt art, const HostPoint* point, int32_t, HostHit* hit) {
    if (!point || !hit) return kHostErrBadParam;
    Host& host = Host::Current();
    Document* document = host.CurrentDocument();
    if (!document) return kHostErrNoDocument;
    Art* found = nullptr;
    if (art) {
        found = document->FindArt(art);
        if (!found) return kHostErrBadHandle;
    }
    auto record = std::make_unique<HostHitRecord>();
    *record = HostHitRecord{0, 0, 0, nullptr, 0};
    HitTestArt(*document, found, *point, Tolerance(host, *document), *record);
    *hit = host.tools.hits.Add<HostHit>(std::move(record));
    return kHostOK;
}

HostErr ReleaseHit(HostHit hit) { return Host::Current().tools.hits.Remove(hit) ? kHostOK : kHostErrBadHandle; }

HostErr GetHitRecord(HostHit hit, HostHitRecord* record) {
    if (!record) return kHostErrBadParam;
    const HostHitRecord* found = Host::Current().tools.hits.Find(hit);
    if (!found) return kHostErrBadHandle;
    *record = *found;
    return kHostOK;
}

}  // namespace

void Install(HostHitTestSuite& table) {
    table.HitTest = &Guarded<&HitTest>::Call;
    table.ReleaseHit = &ReleaseHit;
    table.GetHitRecord = &GetHitRecord;
}

}  // namespace host
