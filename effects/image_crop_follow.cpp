// Crop-with-image art following the document it lies in. The host updates the
// art when its edit group changes, and the plug-in when the original image or
// the line interval changes; a copy pasted in from another document changes
// neither, yet was cut by that document's image. Each update notes what it was
// drawn from, and after art was inserted every art whose note is not the
// present image and interval is updated before the preview is drawn.
#include "effects/dash_layer_updates.h"
#include "effects/image_crop_plugin_group.h"
#include "shell/module_objects.h"

ImageCropPluginGroup::DrawnFrom ImageCropPluginGroup::Present(HostArt art) {
    return DrawnFrom{art, gOriginalImage.m_raster, gOriginalImage.m_stamp, ImageCropMinimumPieceLength()};
}

void ImageCropPluginGroup::NoteDrawn(HostArt art) {
    const DrawnFrom present = Present(art);
    for (int32_t i = 0; i < m_drawnFrom.count; ++i) {
        if (m_drawnFrom[i].art == art) {
            m_drawnFrom[i] = present;
            return;
        }
    }
    m_drawnFrom.Append(present);
}

void ImageCropPluginGroup::NoteEveryArtDrawn() {
    ForEachArt([this](HostArt art) -> HostErr {
        NoteDrawn(art);
        return 0;
    });
}

HostErr ImageCropPluginGroup::FollowImage() {
    // The image as it is now (a changed image updates every art here).
    if (HostErr err = ReloadOriginalImage()) return err;
    // Notes of art no longer in the document stay: an undo, here or after
    // another document was in front, brings the art back as it was drawn.
    DynArray<HostArt> stale;
    const HostErr walked = ForEachArt([&](HostArt art) -> HostErr {
        const DrawnFrom present = Present(art);
        for (int32_t i = 0; i < m_drawnFrom.count; ++i) {
            const DrawnFrom& noted = m_drawnFrom[i];
            if (noted.art == art && noted.raster == present.raster && noted.stamp == present.stamp &&
                noted.minimumLength == present.minimumLength)
                return 0;
        }
        stale.Append(art);
        return 0;
    });
    // An update that fails keeps what the art had and stops no other.
    for (int32_t i = 0; i < stale.count; ++i) Update(stale[i]);
    return walked;
}
