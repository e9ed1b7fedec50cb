/*
 * Alerts the user when the document has no original image yet.
 */
#include "ui/no_original_notice.h"

#include "document/name_tags.h"
#include "resources/resource_ids.h"
#include "shell/localized_string.h"

void SayWhenThereIsNoOriginalImage() {
    if (!FindOriginalImage()) ShowLocalizedAlert(kStrNoOriginalImageYet);
}
