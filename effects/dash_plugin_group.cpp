#include "effects/dash_plugin_group.h"

#include "shell/result_codes.h"

// The effect's rebuild is not part of this build yet: the art keeps its result.
HostErr DashPluginGroup::Update(HostArt) { return kErrEffectNotBuilt; }
