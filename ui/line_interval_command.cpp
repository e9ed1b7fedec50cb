#include "ui/line_interval_command.h"

#include "document/line_interval.h"
#include "resources/resource_ids.h"
#include "shell/module_objects.h"
#include "ui/single_value_dialog.h"

HostErr SetLineInterval() {
    double interval = kDefaultStrokeInterval;
    ReadStrokeInterval(interval);
    if (!RunSingleValueDialog("set stroke interval", kLineIntervalDialogId, &LineIntervalDialogInit, interval))
        return 0;
    if (HostErr err = WriteStrokeInterval(interval)) return err;
    return gHalftoneEngine.UpdatePreview(kUpdateFull);
}
