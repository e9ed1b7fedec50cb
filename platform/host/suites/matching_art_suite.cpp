// AI Matching Art Suite: collects the open document's art by type and user
// attributes, in document order (see model/document_order.h).
#include <cstring>
#include <vector>

#include "host/model/document_order.h"
#include "host/suites/document_access.h"
#include "host/suites/installers.h"
#include "host/suites/mem_handles.h"

namespace host {

namespace {

bool Matches(const Art& art, const HostMatchSpec* specs, int16_t specCount) {
    const auto type = static_cast<int16_t>(art.Type());
    for (int16_t i = 0; i < specCount; ++i)
        if (specs[i].type == type && (art.Attributes() & specs[i].mask) == specs[i].value) return true;
    return false;
}

// Hands the matches out as a memory handle; no handle when there are none.
HostErr Answer(const std::vector<HostArt>& found, HostMemHandle* matches, int32_t* count) {
    HostMemHandle handle = nullptr;
    if (!found.empty()) {
        handle = NewMemHandle(found.size() * sizeof(HostArt));
        if (!handle) return kHostErrNoMemory;
        std::memcpy(*handle, found.data(), found.size() * sizeof(HostArt));
    }
    *matches = handle;
    *count = static_cast<int32_t>(found.size());
    return kHostOK;
}

bool ValidRequest(const HostMatchSpec* specs, int16_t specCount, HostMemHandle* matches, int32_t* count) {
    return matches && count && specCount >= 0 && (specs || specCount == 0);
}

HostErr GetMatchingArt(const HostMatchSpec* specs, int16_t specCount, HostMemHandle* matches, int32_t* count) {
    if (!ValidRequest(specs, specCount, matches, count)) return kHostErrBadParam;
    Document* document = OpenDocumentOrNull();
    if (!document) return kHostErrNoDocument;
    std::vector<HostArt> found;
    WalkDocument(*document, [&](const Art& art) {
        if (Matches(art, specs, specCount)) found.push_back(art.Handle());
    });
    return Answer(found, matches, count);
}

HostErr GetMatchingArtUnder(HostArt art, const HostMatchSpec* specs, int16_t specCount, HostMemHandle* matches,
                            int32_t* count) {
    if (!ValidRequest(specs, specCount, matches, count)) return kHostErrBadParam;
    Art* start = FindOpenArt(art);
    if (!start) return kHostErrBadHandle;
    std::vector<HostArt> found;
    WalkBelow(*start, [&](const Art& candidate) {
        if (Matches(candidate, specs, specCount)) found.push_back(candidate.Handle());
    });
    return Answer(found, matches, count);
}

HostErr DeselectAll() {
    Document* document = OpenDocumentOrNull();
    if (!document) return kHostErrNoDocument;
    document->DeselectAll();
    return kHostOK;
}

}  // namespace

void Install(HostMatchingArtSuite& table) {
    table.GetMatchingArt = &Guarded<&GetMatchingArt>::Call;
    table.GetMatchingArtUnder = &Guarded<&GetMatchingArtUnder>::Call;
    table.DeselectAll = &Guarded<&DeselectAll>::Call;
}

}  // namespace host
