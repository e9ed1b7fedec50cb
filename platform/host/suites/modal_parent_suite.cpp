#include "host/host.h"
#include "host/suites/installers.h"
#include "host/suites/main_window.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

// Modal dialogs are owned by the main window.
HostErr GetModalParent(HostWindow* window) {
    if (!window) return kHostErrBadParam;
    *window = MainWindowOfHost();
    return kHostOK;
}

HostErr ModalDialogEnded() {
    ++Host::Current().modalDialogsEnded;
    return kHostOK;
}

}  // namespace

void Install(HostModalParentSuite& table) {
    table.GetModalParent = &GetModalParent;
    table.ModalDialogEnded = &ModalDialogEnded;
}

}  // namespace host
