// The dash effect's plug-in group handler.
#pragma once

#include "shell/plugin_group.h"

class DashPluginGroup : public PluginGroupProt {
public:
    HostErr Update(HostArt art) override;
};
