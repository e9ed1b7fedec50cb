#include "effects/spiro_blend_plugin_group.h"

#include "shell/result_codes.h"

// The effect's rebuild is not part of this build yet: the art keeps its result.
HostErr SpiroBlendPluginGroup::Update(HostArt) { return kErrEffectNotBuilt; }
