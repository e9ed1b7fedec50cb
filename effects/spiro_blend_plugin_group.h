// The spiro blend effect's plug-in group handler.
#pragma once

#include "shell/plugin_group.h"

class SpiroBlendPluginGroup : public PluginGroupProt {
public:
    HostErr Update(HostArt art) override;
};
