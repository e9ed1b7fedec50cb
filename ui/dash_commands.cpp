/*
 * Both commands pass each selected dash art to a per-art procedure. Only Refresh then updates the
 * preview, incrementally.
 */
#include "ui/dash_commands.h"

#include "effects/dash_plugin_group.h"
#include "shell/module_objects.h"
#include "ui/plugin_art_commands.h"

HostErr RefreshSelectedDashArt(VelmarPlugin* object) {
    ForEachSelectedPluginArt(object, gDashGroup, &RefreshDashArt);
    return gHalftoneEngine.UpdatePreview(kUpdateChanges);
}

HostErr UngroupSelectedDashArt(VelmarPlugin* object) {
    ForEachSelectedPluginArt(object, gDashGroup, &UngroupDashArt);
    return 0;
}
