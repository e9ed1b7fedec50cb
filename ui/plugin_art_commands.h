// Commands on the selected plug-in art of one plug-in group: its parameters,
// and an operation (release, expand, ...) on each art.
#pragma once

#include "sdk/host_types.h"

class PluginGroupProt;
class VelmarPlugin;

// An operation on one plug-in art; its result is not used.
using PluginArtOperation = HostErr (*)(HostArt art);

// Edits the parameters of the first selected plug-in art the group owns.
void EditPluginArtParameters(VelmarPlugin* object, PluginGroupProt& group);
// Runs the operation on every selected plug-in art the group owns, in
// selection order; the selection is collected once, before the first call.
void ForEachSelectedPluginArt(VelmarPlugin* object, PluginGroupProt& group, PluginArtOperation operation);
// Releases the first selected plug-in art that belongs to no plug-in group the
// host knows.
void ReleaseUnknownPluginArt();
