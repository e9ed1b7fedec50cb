/*
 * Turns each host message's caller and selector into a call of one virtual handler of Plugin, and
 * runs start-up, shutdown, unload and reload around a suite loader that the object owns. Dispatch
 * first settles the callers with rules of their own, then searches kRoutes for an exact pair; the
 * base handlers answer 0 or kErrNotHandled, and derived classes may override them. OnStartup must
 * run before Dispatch is useful, because it creates the loader and stores the notifier handles
 * that Dispatch compares against. ReportFailure and HoldModule keep per-object state: the last
 * recorded code and its time, and a lock count tied to one acquired module access.
 */
#include "shell/plugin.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

#include "shell/app_context_guard.h"
#include "shell/result_codes.h"
#include "shell/suite_loader.h"
#include "shell/suites.h"

namespace {

int64_t SystemWallClockSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

// Codes returned to the host but never recorded, in their stored order.
constexpr HostErr kNoReportCodes[] = {
    HostFourCC('F', 'M', 'T', '?'), HostFourCC('R', 'F', 'S', 'E'), HostFourCC('A', 'F', 'T', 'R'),
    HostFourCC('V', 'A', 'L', 'D'), HostFourCC('M', 'O', 'O', 'T'), HostFourCC('T', 'R', 'S', 'H'),
    HostFourCC('C', 'H', 'E', 'K'), HostFourCC('C', 'H', 'I', 'T'), HostFourCC('T', 'L', 'T', 'K'),
    HostFourCC('p', 'F', 'l', 's'), HostFourCC('S', '!', 'F', 'd'), HostFourCC('!', 'A', 'c', 'q'),
    HostFourCC('d', 's', 'R', 'P'), HostFourCC('s', 'k', 'p', 'E'), HostFourCC('D', 'O', 'N', 'E'),
    HostFourCC('S', 'T', 'O', 'P'), 361,
};

using Handler = HostErr (Plugin::*)(HostMessage*);

// The plain rows of the dispatcher: caller and selector compared exactly. The
// callers with rules of their own ("SP Interface", "SP Cache", "AI Notifier") are
// handled before this table is searched.
struct Route {
    const char* caller;
    const char* selector;
    // A pointer to member, so calling it through this reaches a derived override of the virtual
    // handler.
    Handler handler;
};

// Searched top to bottom, and the first row with both strings equal wins. Selectors such as "AI
// Go" recur under several callers, so the caller must match as well.
const Route kRoutes[] = {
    {"SP Access", "Unload", &Plugin::OnUnload},
    {"SP Access", "Reload", &Plugin::OnReload},
    {"SP Properties", "Acquire", &Plugin::OnPropertiesAcquire},
    {"SP Properties", "Release", &Plugin::OnPropertiesRelease},
    {"Action Manager", "Do Action", &Plugin::OnDoAction},
    {"AI Menu", "AI Go", &Plugin::OnMenuGo},
    {"AI Menu", "AI Update", &Plugin::OnMenuUpdate},
    {"AI Filter", "AI Get Parameters", &Plugin::OnFilterGetParameters},
    {"AI Filter", "AI Go", &Plugin::OnFilterGo},
    {"AI Plugin Group", "AI Notify Edits", &Plugin::OnPluginGroupNotifyEdits},
    {"AI Plugin Group", "AI Update", &Plugin::OnPluginGroupUpdate},
    {"AI File Format", "AI Get Parameters", &Plugin::OnFileFormatGetParameters},
    {"AI File Format", "AI Go", &Plugin::OnFileFormatGo},
    {"AI File Format", "AI Check", &Plugin::OnFileFormatCheck},
    {"AI File Format", "AI Update AI140", &Plugin::OnFileFormatUpdateAI140},
    {"AI File Format", "Do Action", &Plugin::OnFileFormatDoAction},
    {"AI Tool", "AI Edit Options", &Plugin::OnToolEditOptions},
    {"AI Tool", "AI Track Cursor", &Plugin::OnToolTrackCursor},
    {"AI Tool", "AI Mouse Down", &Plugin::OnToolMouseDown},
    {"AI Tool", "AI Mouse Drag", &Plugin::OnToolMouseDrag},
    {"AI Tool", "AI Mouse Up", &Plugin::OnToolMouseUp},
    {"AI Tool", "AI Select", &Plugin::OnToolSelect},
    {"AI Tool", "AI Deselect", &Plugin::OnToolDeselect},
    {"AI Tool", "AI Reselect", &Plugin::OnToolReselect},
    {"AI Tool", "AI Decrease Diameter", &Plugin::OnToolDecreaseDiameter},
    {"AI Tool", "AI Increase Diameter", &Plugin::OnToolIncreaseDiameter},
    {"AI Live Effect", "AI Live Effect Edit Parameters", &Plugin::OnLiveEffectEditParameters},
    {"AI Live Effect", "AI Live Effect Go Live", &Plugin::OnLiveEffectGoLive},
    {"AI Live Effect", "AI Live Effect Interpolate Parameters", &Plugin::OnLiveEffectInterpolateParameters},
    {"AI Live Effect", "AI Live Effect Input Type", &Plugin::OnLiveEffectInputType},
    {"AI Live Effect", "AI Live Effect Scale Parameters", &Plugin::OnLiveEffectScaleParameters},
    {"AI Live Effect", "AI Live Effect Convert Color Space", &Plugin::OnLiveEffectConvertColorSpace},
    {"AI Live Effect", "AI Live Effect Adjust Colors", &Plugin::OnLiveEffectAdjustColors},
    {"AI Live Effect", "AI Live Effect Handle Merge", &Plugin::OnLiveEffectHandleMerge},
    {"AI Timer", "AI Go", &Plugin::OnTimerGo},
    {"AI Clipboard", "AI Go", &Plugin::OnClipboardGo},
    {"AI Clipboard", "AI Can Copy", &Plugin::OnClipboardCanCopy},
    {"AI Clipboard", "AI Clone", &Plugin::OnClipboardClone},
    {"AI Clipboard", "AI Dispose", &Plugin::OnClipboardDispose},
    {"Workspace Manager", "Write Workspace", &Plugin::OnWriteWorkspace},
    {"Workspace Manager", "Restore Workspace", &Plugin::OnRestoreWorkspace},
    {"Workspace Manager", "Default Workspace", &Plugin::OnDefaultWorkspace},
};

// Both pointers must be non-null, as std::strcmp requires.
bool Equal(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

}  // namespace

int64_t (*gWallClockSeconds)() = &SystemWallClockSeconds;

HostErr ReturnZero() { return 0; }

bool IsNoReportCode(HostErr code) {
    for (HostErr skip : kNoReportCodes)
        if (skip == code) return true;
    return false;
}

void ReportStartupFailure(HostPluginRef /*plugin*/, HostErr code) {
    // Nothing is shown or kept; the skip list is applied for symmetry with
    // Plugin::ReportFailure.
    if (IsNoReportCode(code)) return;
}

// PluginMain tests this before Dispatch, because after an unload the loader is gone and Dispatch
// is not reached.
bool IsReloadMessage(const char* caller, const char* selector) {
    return Equal(caller, "SP Access") && Equal(selector, "Reload");
}

// The name starts as "Plugin"; SetName must change it before OnStartup for the host and the
// notifiers to see the new one.
Plugin::Plugin(HostPluginRef plugin) : pluginRef_(plugin) { SetName("Plugin"); }

Plugin::~Plugin() = default;

void Plugin::SetName(const char* name) {
    std::snprintf(name_, sizeof name_, "%s", name);
}

// Repeats of one code are dropped for repeatInterval_ seconds. With interval 5 and code X recorded
// at 100, another X at 104 is dropped (104 < 105) and one at 105 is recorded; a different code is
// recorded at once. A dropped repeat leaves timeOfLastReport_ alone, so the window runs from the
// last recorded time.
void Plugin::ReportFailure(HostErr code, const char*, const char*, HostMessage*) {
    if (IsNoReportCode(code)) return;
    const int64_t now = gWallClockSeconds();
    if (code == lastReportedCode_ && suppressRepeats_ && now < timeOfLastReport_ + repeatInterval_) return;
    timeOfLastReport_ = now;
    lastReportedCode_ = code;
}

// Counts nested locks. Only the step from 0 to 1 acquires module access and only the step from 1
// to 0 releases it, so each lock needs one matching unlock; an unlock at count 0 is ignored.
HostErr Plugin::HoldModule(bool lock) {
    if (lock) {
        if (++lockCount_ == 1) suites::Access->AcquirePlugin(pluginRef_, &moduleAccess_);
    } else if (lockCount_ > 0) {
        if (--lockCount_ == 0 && moduleAccess_) {
            suites::Access->ReleasePlugin(moduleAccess_);
            moduleAccess_ = nullptr;
        }
    }
    return 0;
}

HostErr Plugin::CreateSuiteLoader() {
    if (!loader_) {
        loader_.reset(new (std::nothrow) SuiteLoader);
        if (!loader_) return kErrNoMemory;
    }
    // Set on every call, for a new loader and a kept one alike.
    gSuiteAcquireCount = 1;
    const HostErr err = loader_->FirstError();
    // On failure the loader is released and freed, so Loader() answers null and PluginMain answers
    // 0 to later messages instead of dispatching them.
    if (err) ReleaseSuiteLoader();
    return err;
}

// A second call finds loader_ null and does nothing, so an unload followed by a shutdown releases
// the loader only once.
void Plugin::ReleaseSuiteLoader() {
    if (!loader_) return;
    loader_->Release();
    loader_.reset();
}

// Returns at the first error and leaves the later steps undone; PluginMain then deletes the
// object. The loader must exist before any suite is used, and both notifier handles must be stored
// before Dispatch compares message subjects with them.
HostErr Plugin::OnStartup(HostMessage* /*message*/) {
    SetGlobalInstance(this);
    if (HostErr err = CreateSuiteLoader()) return err;
    if (HostErr err = suites::Plugins->SetPluginName(pluginRef_, name_)) return err;

    char notifierName[256];
    // %.200s caps the name so that the longer suffix still fits: 200 characters plus the 30 of "
    // Application Shutdown Notifier" plus the terminator make 231, under 256.
    std::snprintf(notifierName, sizeof notifierName, "%.200s App Started Notifier", name_);
    if (HostErr err = suites::Notifier->AddNotifier(pluginRef_, notifierName, "AI Application Started Notifier",
                                                    &appStartedNotifier_))
        return err;
    std::snprintf(notifierName, sizeof notifierName, "%.200s Application Shutdown Notifier", name_);
    if (HostErr err = suites::Notifier->AddNotifier(pluginRef_, notifierName, "AI Application Shutdown Notifier",
                                                    &appShutdownNotifier_))
        return err;

    if (HostErr err = OnNotifiersAdded()) return err;
    // Its answer is not checked, so start-up answers what HoldModule answers and ends holding one
    // module lock.
    OnSuitesAcquired();
    return HoldModule(true);
}

HostErr Plugin::OnAppStarted() { return 0; }
HostErr Plugin::OnAppShutdown() { return 0; }

// Releases the loader and clears the global instance; PluginMain deletes the object right after
// this returns.
HostErr Plugin::OnShutdown(HostMessage*) {
    ReleaseSuiteLoader();
    SetGlobalInstance(nullptr);
    return 0;
}

// OnBeforeUnload runs first, while the loader and suites still exist. Releasing the loader last
// leaves Loader() null, so PluginMain answers 0 to every message until a reload.
HostErr Plugin::OnUnload(HostMessage*) {
    OnBeforeUnload();
    SetGlobalInstance(nullptr);
    ReleaseSuiteLoader();
    return 0;
}

// Repeats only the global-instance and loader steps of OnStartup; the name, the notifiers and the
// module lock from start-up are kept, not made again.
HostErr Plugin::OnReload(HostMessage*) {
    SetGlobalInstance(this);
    if (HostErr err = CreateSuiteLoader()) return err;
    OnSuitesAcquired();
    return 0;
}

HostErr Plugin::OnPropertiesAcquire(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnPropertiesRelease(HostMessage* message) { return ReturnNotHandled(message); }

// Answers the full length, not the count copied, so a caller can detect truncation: name "Plugin"
// with size 4 copies "Plu", terminates it and answers 6. A null buffer or a size of 0 or less
// copies nothing and still answers the length.
int32_t Plugin::CopyName(char* buffer, int32_t size) {
    const auto length = static_cast<int32_t>(std::strlen(name_));
    if (buffer && size > 0) {
        const int32_t copied = length < size ? length : size - 1;
        std::memcpy(buffer, name_, static_cast<size_t>(copied));
        buffer[copied] = '\0';
    }
    return length;
}

HostErr Plugin::OnPurge(HostMessage*) { return 0; }

HostErr Plugin::Dispatch(const char* caller, const char* selector, HostMessage* message) {
    AcquireOptionalSuites();

    // PluginMain handles Startup itself before Dispatch is ever reached; here "Startup" and
    // "About" only answer 0.
    if (Equal(caller, "SP Interface"))
        return Equal(selector, "About") || Equal(selector, "Startup") ? 0 : kErrNotHandled;
    if (Equal(caller, "SP Cache")) {
        if (!Equal(selector, "Plug-in Purge")) return kErrNotHandled;
        // Any nonzero answer from OnPurge, kErrNotHandled included, becomes kErrPurgeRefused.
        return OnPurge(message) != 0 ? kErrPurgeRefused : 0;
    }
    if (Equal(caller, "AI Notifier")) {
        // The guard lives for this whole branch, so every handler called below runs inside it.
        AppContextGuard guard(message->plugin);
        HostErr result = kErrNotHandled;
        // A null subject never matches, even while a notifier handle is still null.
        if (message->subject && message->subject == appStartedNotifier_) {
            result = OnAppStarted();
        } else if (message->subject && message->subject == appShutdownNotifier_) {
            result = OnAppShutdown();
        }
        // A real error from the app handlers is returned at once. An answer of 0 or kErrNotHandled
        // still lets an "AI Notify" selector reach OnNotify, whose answer then replaces it: the
        // started notifier with "AI Notify" runs OnAppStarted and then OnNotify.
        if (result != 0 && result != kErrNotHandled) return result;
        if (Equal(selector, "AI Notify")) return OnNotify(message);
        return result;
    }
    for (const Route& route : kRoutes)
        if (Equal(caller, route.caller) && Equal(selector, route.selector)) return (this->*route.handler)(message);
    return kErrNotHandled;
}

HostErr Plugin::SetGlobalInstance(Plugin*) { return 0; }
HostErr Plugin::OnNotifiersAdded() { return 0; }
HostErr Plugin::OnSuitesAcquired() { return 0; }
HostErr Plugin::OnBeforeUnload() { return 0; }

HostErr Plugin::AcquireOptionalSuites() {
    if (loader_) loader_->AcquireOptional();
    return 0;
}

HostErr Plugin::ReturnNotHandled(HostMessage*) { return kErrNotHandled; }

// OnNotify and OnDoAction answer 0 rather than kErrNotHandled; PluginMain turns both answers into
// 0 for the host.
HostErr Plugin::OnNotify(HostMessage*) { return 0; }
HostErr Plugin::OnDoAction(HostMessage*) { return 0; }
HostErr Plugin::OnMenuGo(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnMenuUpdate(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnFilterGetParameters(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnFilterGo(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnPluginGroupNotifyEdits(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnPluginGroupUpdate(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnFileFormatGetParameters(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnFileFormatGo(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnFileFormatCheck(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnFileFormatUpdateAI140(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnFileFormatDoAction(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnToolEditOptions(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnToolTrackCursor(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnToolMouseDown(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnToolMouseDrag(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnToolMouseUp(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnToolSelect(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnToolDeselect(HostMessage* message) { return ReturnNotHandled(message); }
// These three tool handlers also answer 0, so their messages count as handled even when no derived
// class overrides them.
HostErr Plugin::OnToolReselect(HostMessage*) { return 0; }
HostErr Plugin::OnToolDecreaseDiameter(HostMessage*) { return 0; }
HostErr Plugin::OnToolIncreaseDiameter(HostMessage*) { return 0; }
HostErr Plugin::OnLiveEffectEditParameters(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnLiveEffectGoLive(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnLiveEffectInterpolateParameters(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnLiveEffectInputType(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnLiveEffectConvertColorSpace(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnLiveEffectScaleParameters(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnLiveEffectAdjustColors(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnLiveEffectHandleMerge(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnTimerGo(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnClipboardGo(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnClipboardCanCopy(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnClipboardClone(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnClipboardDispose(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnWriteWorkspace(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnRestoreWorkspace(HostMessage* message) { return ReturnNotHandled(message); }
HostErr Plugin::OnDefaultWorkspace(HostMessage* message) { return ReturnNotHandled(message); }
