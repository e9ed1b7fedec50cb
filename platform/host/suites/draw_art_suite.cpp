// AI Draw Art Suite: drawing art into the view while annotations are drawn.
// The host keeps what was drawn (host/tool_state.h) in place of pixels.
#include "host/suites/document_access.h"
#include "host/suites/installers.h"

namespace host {

namespace {

HostErr DrawArtHighlight(HostArt art, const HostColor16* color, double width) {
    Host& host = Host::Current();
    if (!host.tools.drawing) return kHostErrBadParam;
    if (!color || !(width >= 0)) return kHostErrBadParam;
    if (!FindOpenArt(art)) return kHostErrBadHandle;
    host.tools.highlights.push_back(ArtHighlight{art, *color, width});
    return kHostOK;
}

}  // namespace

void Install(HostDrawArtSuite& table) { table.DrawArtHighlight = &Guarded<&DrawArtHighlight>::Call; }

}  // namespace host
