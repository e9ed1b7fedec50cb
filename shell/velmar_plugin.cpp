#include "shell/velmar_plugin.h"

#include <cstring>
#include <new>

#include "effects/dash_layer_updates.h"
#include "engine/span_clip.h"
#include "shell/ai_error.h"
#include "shell/host_string.h"
#include "shell/module_objects.h"
#include "shell/plugin_globals.h"
#include "shell/result_codes.h"
#include "shell/suites.h"
#include "ui/engrave_panel.h"
#include "ui/panel_flyout.h"
#include "ui/panel_refresh.h"

namespace {

// A plug-in group registration of start-up, in start-up order.
struct GroupRegistration {
    PluginGroupProt* handler;
    uint32_t descriptionId;
    const char* internalName;
    int32_t options;
};

// The handlers in the order plug-in group updates are routed.
PluginGroupProt* const kUpdateOrder[] = {&gDashGroup,       &gCropGroup,       &gImageCropGroup,
                                         &gStreamLineGroup, &gSpiroBlendGroup, &gStippleGroup};

HostErr ReadModuleHandle(HostPluginRef plugin) {
    gModuleHandle = nullptr;
    HostAccessRef access = nullptr;
    if (suites::Access->GetPluginAccess(plugin, &access) != 0 || !access) return 0;
    HostPlatformHandles handles{};
    if (suites::Access->GetPlatformHandles(access, &handles) != 0) return 0;
    gModuleHandle = static_cast<HMODULE>(handles.second ? handles.second : handles.first);
    return 0;
}

void ReadLanguageOffset() {
    HostString language;
    suites::User->GetInterfaceLanguage(language.Receive());
    gLanguageOffset = language.Find(HostString::FromCString("zh_CN")) == -1 ? kEnglishLanguageOffset : 0;
}

bool IsOurTool(HostMessage* message) { return gSpiroBlendTool.IsTool(static_cast<HostTool>(message->subject)); }

}  // namespace

VelmarPlugin::VelmarPlugin(HostPluginRef plugin) : Plugin(plugin) { SetName("Velmar"); }

VelmarPlugin* CreateVelmarPlugin(HostPluginRef plugin) { return new (std::nothrow) VelmarPlugin(plugin); }

HostErr VelmarPlugin::OnStartup(HostMessage* message) {
    if (HostErr err = Plugin::OnStartup(message)) return err;
    gPluginRef = message->plugin;
    ReadModuleHandle(gPluginRef);
    ReadLanguageOffset();
    InstallSpanClipFunction();
    if (HostErr err = AddNotifiers()) return err;

    ClearPluginGroupRegistry();
    const GroupRegistration registrations[] = {
        {&gDashGroup, 601, "Ostrand Rich Curve", 0x2040},
        {&gCropGroup, 602, "Ostrand Crop", 0x2004},
        {&gImageCropGroup, 603, "Ostrand Image Clip", 0x2000},
        {&gStreamLineGroup, 605, "Ostrand VectorField", 0x2004},
        {&gSpiroBlendGroup, 604, "Ostrand Spiro Blend", 0x2004},
        {&gStippleGroup, 606, "Ostrand Stipple", 0x2000},
    };
    for (const GroupRegistration& r : registrations)
        if (HostErr err = r.handler->Register(gPluginRef, r.descriptionId, r.internalName, r.options)) return err;

    if (HostErr err = suites::Annotator->AddAnnotator(gPluginRef, "Lorvik Annotator", &annotator)) return err;
    if (HostErr err = suites::Annotator->SetAnnotatorActive(annotator, 0)) return err;

    if (HostErr err = AddEngravePanelMenuItem(this)) return err;
    if (HostErr err = BuildPanelFlyout(this)) return err;
    if (HostErr err = CreateEngravePanel(this)) return err;
    // The spiro blend tool is offered when the host takes tools; a host that
    // does not still runs everything else.
    gSpiroBlendTool.AddToHost(gPluginRef);
    // Started over an open document: no document-changed notification comes
    // for it, so its original image is loaded and the panel shows its current
    // layer here.
    ReloadOriginalImage();
    RefreshEngravePanel(this);
    return 0;
}

HostErr VelmarPlugin::AddNotifiers() {
    struct Registration {
        const char* type;
        const char* name;
        HostNotifier* handle;
    };
    const Registration registrations[] = {
        {"AI Document Changed Notifier", "AI Document Changed Notifier", &documentChangedNotifier},
        {"AI Document View Changed Notifier", "AI Document View Changed Notifier", &documentViewChangedNotifier},
        {"AI Document Closed Notifier", "AI Document Closed Notifier", &documentClosedNotifier},
        {"AI UI Brightness Changed Notifier", "AI UI Brightness Changed Notifier", &brightnessChangedNotifier},
        {"AI Art Selection Changed Notifier", "AI Art Selection Changed Notifier", &artSelectionChangedNotifier},
        {"AI Art Objects Changed Notifier", "AI Art Objects Changed Notifier", &artObjectsChangedNotifier},
        {"AI Layer Options Notifier", "AI Layer Options Notifier", &layerOptionsNotifier},
        {"AI Current Layer Notifier", "AI Current Layer Notifier", &currentLayerNotifier},
        // Registered under the name of the row before, as the host has always seen it.
        {"AI Layer Set Notifier", "AI Current Layer Notifier", &layerSetNotifier},
    };
    for (const Registration& r : registrations)
        if (HostErr err = suites::Notifier->AddNotifier(PluginRef(), r.name, r.type, r.handle)) return err;
    return 0;
}

HostErr VelmarPlugin::OnAppStarted() {
    HostCursorManager manager = nullptr;
    if (HostErr err = suites::User->CreateCursorManager(PluginRef(), &manager)) return err;
    cursorManager = manager;
    gSpiroBlendTool.SetCursorManager(manager);
    return 0;
}

HostErr VelmarPlugin::OnShutdown(HostMessage*) {
    // The flyout's menus are disposed by DestroyEngravePanel, after the panel that
    // shows them and each submenu before its root: disposed here first, the root
    // would go while the panel still used it and take its submenus with it.
    HostErr result = DestroyEngravePanel(this);
    if (cursorManager) {
        result = suites::User->DisposeCursorManager(cursorManager);
        cursorManager = nullptr;
        gSpiroBlendTool.SetCursorManager(nullptr);
    }
    return result;
}

// A reload brings back the module's code, not the host's registrations: the
// host still holds the notifiers, the Window menu item, the cursor manager and
// the panel with its window and flyout menus, and goes on sending messages with
// those handles (the panel's user data and callbacks, like its dialog's "TPNL",
// lead to this object). Every handle is kept, so notifications and the menu
// item still reach their handlers and shutdown still disposes what is the
// plug-in's to dispose. Only the panel's size, which served its creation at
// start-up, is not kept.
void VelmarPlugin::RestoreAfterReload(VelmarPlugin* object) {
    if (!object) return;
    object->panelWidth = object->panelHeight = 0;
    // The tool is handed the manager again, as at the application's start.
    gSpiroBlendTool.SetCursorManager(object->cursorManager);
}

HostErr VelmarPlugin::Dispatch(const char* caller, const char* selector, HostMessage* message) {
    HostErr result;
    try {
        result = Plugin::Dispatch(caller, selector, message);
    } catch (const ai::Error& error) {
        result = error.Code();
    } catch (...) {
        result = kErrCant;
    }
    if (result == 0) return 0;
    if (result != kErrNotHandled) {
        ReportFailure(result, caller, selector, message);
        return result;
    }
    if (std::strcmp(caller, "AI Annotation") != 0) return kErrNotHandled;
    if (std::strcmp(selector, "AI Draw") == 0) return ForwardToSelectedTool(this, message);
    if (std::strcmp(selector, "AI Invalidate") == 0) return 0;
    return kErrNotHandled;
}

HostErr VelmarPlugin::OnMenuGo(HostMessage* message) {
    if (!panelMenuItem || message->subject != panelMenuItem || !panel) return 0;
    int32_t shown = 0;
    suites::Panel->IsShown(panel, &shown);
    const int32_t show = shown ? 0 : 1;
    if (show) {
        double width = 0, height = 0;
        suites::Panel->GetSize(panel, &width, &height);
        if (width < 10 && height < 10) suites::Panel->SetSize(panel, HostPanelIntSize{300, 300});
    }
    return suites::Panel->Show(panel, show);
}

HostErr VelmarPlugin::OnMenuUpdate(HostMessage*) { return 0; }

HostErr VelmarPlugin::CheckPanelMenuItem(bool checked) {
    return suites::Menu->CheckItem(panelMenuItem, checked ? 1 : 0);
}

HostErr VelmarPlugin::OnPluginGroupUpdate(HostMessage* message) {
    const auto group = static_cast<HostPluginGroup>(message->subject);
    for (PluginGroupProt* handler : kUpdateOrder)
        if (group && handler->Group() == group) return handler->Update(message->pluginArt);
    return 0;
}

HostErr VelmarPlugin::OnToolTrackCursor(HostMessage* message) {
    return IsOurTool(message) ? gSpiroBlendTool.TrackCursor(message) : 0;
}
HostErr VelmarPlugin::OnToolMouseDown(HostMessage* message) {
    return IsOurTool(message) ? gSpiroBlendTool.MouseDown(message) : 0;
}
HostErr VelmarPlugin::OnToolMouseDrag(HostMessage* message) {
    return IsOurTool(message) ? gSpiroBlendTool.MouseDrag(message) : 0;
}
HostErr VelmarPlugin::OnToolMouseUp(HostMessage* message) {
    return IsOurTool(message) ? gSpiroBlendTool.MouseUp(message) : 0;
}

HostErr VelmarPlugin::OnToolSelect(HostMessage* message) {
    if (!IsOurTool(message)) return 0;
    suites::Annotator->SetAnnotatorActive(annotator, 1);
    return gSpiroBlendTool.Reset();
}

HostErr VelmarPlugin::OnToolDeselect(HostMessage* message) {
    if (!IsOurTool(message)) return 0;
    gSpiroBlendTool.Reset();
    suites::Annotator->SetAnnotatorActive(annotator, 0);
    return 0;
}

HostErr VelmarPlugin::OnToolReselect(HostMessage* message) { return IsOurTool(message) ? gSpiroBlendTool.Reset() : 0; }

HostErr ForwardToSelectedTool(VelmarPlugin*, HostMessage*) {
    HostTool selected = nullptr;
    suites::Tool->GetSelectedTool(&selected);
    return gSpiroBlendTool.IsTool(selected) ? gSpiroBlendTool.DrawAnnotation() : 0;
}
