// The crop-with-image effect's plug-in group handler: line art cut into the
// stretches that lie over dark parts of the original image, kept live. A crop-
// with-image art holds the source paths in its edit group, the darkness
// threshold in its plug-in data (ImageCropParams) and the kept pieces in its
// result group.
#pragma once

#include <cstdint>

#include "document/dyn_array.h"
#include "shell/plugin_group.h"

// The shortest piece an update keeps: twice the document's line interval, 0
// for an interval that is not a positive number.
float ImageCropMinimumPieceLength();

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

    // The art follows the document it lies in: a copy pasted from another
    // document was drawn from that document's image and line interval. Every
    // update notes what it drew from; FollowImage updates each art of the
    // document whose note differs from the present image and interval, or
    // that has none (effects/image_crop_follow.cpp). NoteEveryArtDrawn notes
    // the art of a document made current as drawn from its own image. Notes
    // are kept by handle, which the host never gives twice: one a crop-with-
    // image art the session updated.
    HostErr FollowImage();
    void NoteEveryArtDrawn();

private:
    struct DrawnFrom {
        HostArt art = nullptr;
        HostArt raster = nullptr;
        uintptr_t stamp = 0;
        float minimumLength = 0;
    };
    static DrawnFrom Present(HostArt art);
    void NoteDrawn(HostArt art);
    DynArray<DrawnFrom> m_drawnFrom;
};
