// The streamline effect's plug-in group handler: a family of lines one
// interval apart that follow the guide paths of the art's edit group, turned
// by a rotation and by a vibration whose strength follows a gray image in the
// edit group, cut by the shapes named "X" or "M" there. The parameters are the
// art's 40 bytes of plug-in data (StreamlineParams); the lines are rebuilt in
// the result group by every update.
#pragma once

#include <cstdint>

#include "shell/plugin_group.h"

class StreamLinePluginGroup : public PluginGroupProt {
public:
    // "Parameters": the "streamline" dialog on the values the art is drawn
    // with (ReadDrawnStreamlineParams); OK and Preview write changed values
    // and update the art; anything but OK undoes what the dialog did. Answers 0.
    HostErr Edit(HostArt art) override;
    // Rebuilds the result group. Answers 0, a host error, 'void' when no
    // visible guide has bounds (the result group is left empty), '!MEM' with
    // an alert for an interval too fine for the guides' size (the memory bound
    // of effects/streamline_memory.h), or the first failure of making the
    // lines. A refused update, and one whose field or work cannot be had,
    // keeps the lines the art had.
    HostErr Update(HostArt art) override;

    // "New": with selected paths, the "streamline" dialog; its first OK or
    // Preview makes the art from them. Cancel undoes everything it did.
    void MakeStreamlineArt();
    // "Scale": the "scale streamline" dialog (percent, 30 to 300); on OK with
    // a value other than 100 the interval each art is drawn at and the stroke
    // widths of the paths in its edit group are multiplied by value / 100.
    // Answers 0 or the first failure.
    HostErr ScaleStreamlines(const HostArt* arts, int32_t count);
};

// Names the path "--" (a fixed guide) when fixed is 1 and it is not so named,
// keeping the name it had of its own; gives a path named "--" that name back
// when fixed is 0 (its default name when it had none). Nothing else changes.
void SetPathFixed(HostArt path, int32_t fixed);

// The gray raster the art's style produces, or null.
HostArt FindGrayRasterOf(HostArt art);
