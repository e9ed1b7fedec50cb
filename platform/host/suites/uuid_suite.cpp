// AI UUID Suite: art by its 16-byte identity (host/model/art_uuid.h), as the
// lists of the art-objects-changed notification carry it.
#include "host/model/art_uuid.h"
#include "host/suites/document_access.h"
#include "host/suites/installers.h"

namespace host {

namespace {

// A well-formed identity of art that no longer exists, or of another run's
// art, gives a null art and success; an identity this host never makes is
// refused.
HostErr FindArtByUUID(const HostUUID* uuid, HostArt* art) {
    if (!uuid || !art) return kHostErrBadParam;
    uint64_t value = 0;
    if (!HandleValueOfUUID(*uuid, &value)) return kHostErrBadParam;
    const Art* found = FindOpenArt(reinterpret_cast<HostArt>(static_cast<uintptr_t>(value)));
    *art = found ? found->Handle() : nullptr;
    return kHostOK;
}

}  // namespace

void Install(HostUUIDSuite& table) { table.FindArtByUUID = &Guarded<&FindArtByUUID>::Call; }

}  // namespace host
