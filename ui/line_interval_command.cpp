#include "ui/line_interval_command.h"

#include <algorithm>

#include "document/line_interval.h"
#include "resources/resource_ids.h"
#include "shell/module_objects.h"
#include "ui/single_value_dialog.h"

HostErr SetLineInterval() {
    double interval = kDefaultStrokeInterval;
    ReadStrokeInterval(interval);
    if (!RunSingleValueDialog("set stroke interval", kLineIntervalDialogId, &LineIntervalDialogInit, interval))
        return 0;
    // The edit holds the value in the ruler unit, between ends kept in single
    // precision: an end comes back in points a hair outside the range, which
    // the document would read as no interval at all (the default 1 point).
    interval = std::clamp(interval, kMinStrokeInterval, kMaxStrokeInterval);
    if (HostErr err = WriteStrokeInterval(interval)) return err;
    // The dot pitch of stipple art and the shortest piece that crop with image
    // keeps follow the interval.
    if (HostErr err = gStippleGroup.MarkAllForUpdate()) return err;
    if (HostErr err = gImageCropGroup.MarkAllForUpdate()) return err;
    return gHalftoneEngine.UpdatePreview(kUpdateFull);
}
