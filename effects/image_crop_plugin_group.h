// The crop-with-image effect's plug-in group handler: line art cut into the
// stretches that lie over dark parts of the original image, kept live. A crop-
// with-image art holds the source paths in its edit group, the darkness
// threshold in its plug-in data (ImageCropParams) and the kept pieces in its
// result group.
#pragma once

#include "shell/plugin_group.h"

class ImageCropPluginGroup : public PluginGroupProt {
public:
    // "Crop With Image" > "New": with selected paths or plug-in art, the
    // threshold dialog ("image clip") starting at 30; its first Preview or OK
    // makes the art from the selection. Cancel undoes everything the dialog did.
    HostErr MakeImageCropArt();

    // "Crop With Image" > "Parameters": the threshold dialog ("image crop") on
    // the art's stored threshold; OK and Preview write a changed threshold,
    // Cancel undoes everything the dialog did. Answers 0.
    HostErr Edit(HostArt art) override;

    // Rebuilds the result group: every visible path and compound path of the
    // edit group is cut by the original image's darkness, pieces shorter than
    // twice the line interval dropped, or copied whole while no original image
    // is loaded. Answers the first failure.
    HostErr Update(HostArt art) override;
};
