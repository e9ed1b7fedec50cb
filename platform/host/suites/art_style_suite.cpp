// AI Art Style Suite: the art a style produces. This host draws every art as
// itself: no art has a styled result of its own, so function 0 answers the art
// and function 1 answers 0.
#include "host/suites/document_access.h"
#include "host/suites/installers.h"

namespace host {

namespace {

HostErr GetStyledArt(HostArt art, HostArt* styled) {
    if (!styled) return kHostErrBadParam;
    if (!FindOpenArt(art)) return kHostErrBadHandle;
    *styled = art;
    return kHostOK;
}

HostErr HasStyledArt(HostArt art, int32_t* hasStyled) {
    if (!hasStyled) return kHostErrBadParam;
    if (!FindOpenArt(art)) return kHostErrBadHandle;
    *hasStyled = 0;
    return kHostOK;
}

}  // namespace

void Install(HostArtStyleSuite& table) {
    table.GetStyledArt = &GetStyledArt;
    table.HasStyledArt = &HasStyledArt;
}

}  // namespace host
