// AI Undo Suite: undoing the current step (host/undo_steps.h), and undo
// brackets. Opening a bracket joins later changes to the current undo step
// until it closes; brackets nest, and the host only counts them.
#include "host/host.h"
#include "host/suites/document_access.h"
#include "host/suites/installers.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

int32_t gOpenBrackets = 0;

HostErr UndoToStepStart() { return Host::Current().undoSteps.UndoToStepStart(Host::Current()); }

HostErr SetUndoBracket(int32_t open) {
    if (open) {
        ++gOpenBrackets;
        return kHostOK;
    }
    // A close without an open bracket is the caller's mistake; the count stays.
    if (gOpenBrackets == 0) return kHostErrBadParam;
    --gOpenBrackets;
    return kHostOK;
}

HostErr GetUndoBracket(int32_t* open) {
    if (!open) return kHostErrBadParam;
    *open = gOpenBrackets > 0 ? 1 : 0;
    return kHostOK;
}

}  // namespace

void Install(HostUndoSuite& table) {
    table.UndoToStepStart = &Guarded<&UndoToStepStart>::Call;
    table.SetUndoBracket = &SetUndoBracket;
    table.GetUndoBracket = &GetUndoBracket;
}

}  // namespace host
