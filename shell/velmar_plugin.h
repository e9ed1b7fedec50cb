// The one plug-in object: start-up, shutdown, the restore after a reload, the
// Window menu item, plug-in group updates and tool messages.
#pragma once

#include "document/layer_line_settings.h"
#include "shell/plugin.h"
#include "win32/windows.h"

class VelmarPlugin : public Plugin {
public:
    explicit VelmarPlugin(HostPluginRef plugin);

    HostErr OnStartup(HostMessage* message) override;
    HostErr OnAppStarted() override;
    HostErr OnShutdown(HostMessage* message) override;
    // The nine notifiers' actions (shell/velmar_notify.cpp).
    HostErr OnNotify(HostMessage* message) override;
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
    // After a reload of the module's code: the host's handles stay, the tool gets
    // its cursor manager back.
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
    // Submenus of the flyout, by kFlyoutSubmenu... (ui/panel_flyout.h); four are made.
    HostFlyoutMenu flyoutSubmenus[6] = {};
    HostWindow panelWindow = nullptr;
    HostPanel panel = nullptr;
    HostCursorManager cursorManager = nullptr;

    // The panel's child dialog and its controls.
    HWND panelDialog = nullptr;
    HWND levelMapList = nullptr;                       // 4
    HWND modeCombo = nullptr;                          // 6
    HWND headCapCombo = nullptr;                       // 7
    HWND tailCapCombo = nullptr;                       // 10
    HWND headCapEdit = nullptr;                        // 8
    HWND tailCapEdit = nullptr;                        // 9
    HWND dashLevelEdit = nullptr;                      // 14
    HWND dashSizeEdit = nullptr;                       // 16
    HWND waveLengthEdit = nullptr;                     // 20
    HWND waveAmplitudeEdit = nullptr;                  // 22
    HWND dividerEdit = nullptr;                        // 24
    HWND fuseCheckBox = nullptr;                       // 23
    HWND panelTooltip = nullptr;

    // The panel's theme: background brush, colours (COLORREF) and the regions
    // that clip the combo boxes 6, 7 and 10 (owned by them once set).
    HBRUSH panelBrush = nullptr;
    COLORREF panelTextColor = 0;
    COLORREF staticTextColor = 0;
    COLORREF staticBackgroundColor = 0;
    HRGN comboRegions[3] = {};

    // The current layer's settings as the panel last showed them.
    LayerLineSettings panelSettings;
};

// A new plug-in object, or null when there is no memory.
VelmarPlugin* CreateVelmarPlugin(HostPluginRef plugin);
// The "AI Annotation"/"AI Draw" handler: forwards to the selected tool when it is ours.
HostErr ForwardToSelectedTool(VelmarPlugin* object, HostMessage* message);
