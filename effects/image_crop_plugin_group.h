// The crop-with-image effect's plug-in group handler.
#pragma once

#include "shell/plugin_group.h"

class ImageCropPluginGroup : public PluginGroupProt {
public:
    HostErr Update(HostArt art) override;
};
