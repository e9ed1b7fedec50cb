// The one plug-in object: start-up, shutdown, the restore after a reload, the
// Window menu item, plug-in group updates and tool messages.
#pragma once

#include "shell/plugin.h"

class VelmarPlugin : public Plugin {
public:
    explicit VelmarPlugin(HostPluginRef plugin);

    HostErr OnStartup(HostMessage* message) override;
    HostErr OnAppStarted() override;
    HostErr OnShutdown(HostMessage* message) override;
    HostErr Dispatch(const char* caller, const char* selector, HostMessage* message) override;
    HostErr OnMenuGo(HostMessage* message) override;
    HostErr OnMenuUpdate(HostMessage* message) override;
    HostErr OnPluginGroupUpdate(HostMessage* message) override;
    HostErr OnToolTrackCursor(HostMessage* message) override;
    HostErr OnToolMouseDown(HostMessage* message) override;
    HostErr OnToolMouseDrag(HostMessage* message) override;
    HostErr OnToolMouseUp(HostMessage* message) override;
    HostErr OnToolSelect(HostMessage* message) override;
    HostErr OnToolDeselect(HostMessage* message) override;
    HostErr OnToolReselect(HostMessage* message) override;

    // Registers the nine notifiers of the document, its view, layers and art.
    HostErr AddNotifiers();
    // Sets or clears the check mark of the Window menu item.
    HostErr CheckPanelMenuItem(bool checked);
    // Clears the host handles that a reload makes stale.
    static void RestoreAfterReload(VelmarPlugin* object);

    // Host notifier handles.
    HostNotifier documentClosedNotifier = nullptr;
    HostNotifier documentViewChangedNotifier = nullptr;
    HostNotifier brightnessChangedNotifier = nullptr;
    HostNotifier artSelectionChangedNotifier = nullptr;
    HostNotifier artObjectsChangedNotifier = nullptr;
    HostNotifier documentChangedNotifier = nullptr;
    HostNotifier layerOptionsNotifier = nullptr;
    HostNotifier currentLayerNotifier = nullptr;
    HostNotifier layerSetNotifier = nullptr;

    // The size the panel is created with, and the monitor's scale once it exists.
    double panelWidth = 300.0;
    double panelHeight = 300.0;
    double interfaceScale = 1.0;

    HostAnnotator annotator = nullptr;
    HostMenuItem panelMenuItem = nullptr;
    HostFlyoutMenu flyoutRoot = nullptr;
    HostFlyoutMenu flyoutSubmenus[6] = {};
    HostWindow panelWindow = nullptr;
    HostPanel panel = nullptr;
    HostCursorManager cursorManager = nullptr;
};

// A new plug-in object, or null when there is no memory.
VelmarPlugin* CreateVelmarPlugin(HostPluginRef plugin);
// The "AI Annotation"/"AI Draw" handler: forwards to the selected tool when it is ours.
HostErr ForwardToSelectedTool(VelmarPlugin* object, HostMessage* message);
