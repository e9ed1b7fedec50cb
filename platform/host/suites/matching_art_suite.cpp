// AI Matching Art Suite: collects the open document's art by type and user
// attributes, in document order (see model/document_order.h), attributes read
// as the host reads them (see suites/art_selection.h).
//
// Art inside a plug-in art's edit group is the plug-in's own; the host finds
// it there only as the user's selection: it matches the specs that ask for
// selected art (mask and value both holding 0x1) and no others.
#include <cstring>
#include <vector>

#include "host/model/document_order.h"
#include "host/suites/art_selection.h"
#include "host/suites/document_access.h"
#include "host/suites/installers.h"
#include "host/suites/mem_handles.h"

namespace host {

namespace {

bool AsksForSelectedArt(const HostMatchSpec& spec) { return (spec.mask & spec.value & kAttrSelected) != 0; }

class SpecMatcher {
public:
    SpecMatcher(const HostMatchSpec* specs, int16_t specCount) : specs_(specs), specCount_(specCount) {}

    bool operator()(const Art& art, bool inEditGroup) {
        const auto type = static_cast<int16_t>(art.Type());
        for (int16_t i = 0; i < specCount_; ++i) {
            const HostMatchSpec& spec = specs_[i];
            if (spec.type != type || (inEditGroup && !AsksForSelectedArt(spec))) continue;
            if (reading_.Attributes(art, spec.mask) == spec.value) return true;
        }
        return false;
    }

private:
    const HostMatchSpec* specs_;
    int16_t specCount_;
    SelectionReading reading_;
};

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
    SpecMatcher matcher(specs, specCount);
    WalkDocument(*document, EditGroups::enter, [&](const Art& art, bool inEditGroup) {
        if (matcher(art, inEditGroup)) found.push_back(art.Handle());
    });
    return Answer(found, matches, count);
}

HostErr GetMatchingArtUnder(HostArt art, const HostMatchSpec* specs, int16_t specCount, HostMemHandle* matches,
                            int32_t* count) {
    if (!ValidRequest(specs, specCount, matches, count)) return kHostErrBadParam;
    Art* start = FindOpenArt(art);
    if (!start) return kHostErrBadHandle;
    std::vector<HostArt> found;
    SpecMatcher matcher(specs, specCount);
    WalkBelow(*start, EditGroups::enter, [&](const Art& candidate, bool inEditGroup) {
        if (matcher(candidate, inEditGroup)) found.push_back(candidate.Handle());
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
