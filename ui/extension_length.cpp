/*
 * Keeps the extend length, 1.0 at load, and hands it to RunSingleValueDialog for the user to
 * change.
 */
#include "ui/extension_length.h"

#include "resources/resource_ids.h"
#include "ui/single_value_dialog.h"

namespace {

double gExtensionLength = 1.0;

}  // namespace

double ExtensionLength() { return gExtensionLength; }

bool AskExtensionLength() {
    return RunSingleValueDialog("extend length", kExtendLengthDialogId, &ExtendDialogInit, gExtensionLength);
}
