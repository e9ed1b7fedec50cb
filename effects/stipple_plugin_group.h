// The stipple effect's plug-in group handler.
#pragma once

#include "shell/plugin_group.h"

class StipplePluginGroup : public PluginGroupProt {
public:
    HostErr Update(HostArt art) override;
};
