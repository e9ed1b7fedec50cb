#include "ui/line_interval_command.h"

#include <algorithm>

#include "document/line_interval.h"
#include "effects/streamline_params.h"
#include "resources/resource_ids.h"
#include "shell/module_objects.h"
#include "shell/suites.h"
#include "ui/single_value_dialog.h"

namespace {

// The dot pitch of stipple art, the shortest piece that crop with image keeps
// and the lines of streamline art without an interval of its own follow the
// document's interval: each such art is updated before the preview is drawn
// again, so that it draws the art as it now is. An art whose update fails
// keeps what it had; it stops no other art.
void UpdateArtDrawnAtTheInterval() {
    gStippleGroup.UpdateEveryArt();
    gImageCropGroup.UpdateEveryArt();
    gStreamLineGroup.ForEachArt([](HostArt art) {
        if (DrawsAtDocumentInterval(art)) gStreamLineGroup.Update(art);
        return HostErr{0};
    });
}

}  // namespace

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
    UpdateArtDrawnAtTheInterval();
    return gHalftoneEngine.UpdatePreview(kUpdateFull);
}
