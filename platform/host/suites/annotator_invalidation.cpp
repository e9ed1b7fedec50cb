// AI Annotator Suite function 7: a view rectangle whose annotations are to be
// drawn again. The host draws them after the plug-in's message ends
// (host/annotation_drawing.h).
#include "host/suites/annotator_invalidation.h"

#include <cmath>

#include "host/host.h"
#include "sdk/result_codes.h"

namespace host {

HostErr InvalidateAnnotationRect(const HostRect* pixels) {
    if (!pixels) return kHostErrBadParam;
    if (!std::isfinite(pixels->left) || !std::isfinite(pixels->top) || !std::isfinite(pixels->right) ||
        !std::isfinite(pixels->bottom))
        return kHostErrBadParam;
    Host& host = Host::Current();
    host.tools.invalidated.push_back(*pixels);
    ++host.tools.invalidations;
    return kHostOK;
}

}  // namespace host
