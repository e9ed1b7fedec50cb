// The framework base of the plug-in object: turns a message's caller and selector
// into a call of one handler operation, and runs the framework's start-up,
// shutdown, unload and reload, failure reporting and module self-lock.
#pragma once

#include <cstdint>
#include <memory>

#include "sdk/message.h"

class SuiteLoader;

// The answer of every handler that answers 0.
HostErr ReturnZero();

class Plugin {
public:
    explicit Plugin(HostPluginRef plugin);
    virtual ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    virtual void ReportFailure(HostErr code, const char* caller, const char* selector, HostMessage* message);
    virtual HostErr HoldModule(bool lock);
    virtual HostErr OnStartup(HostMessage* message);
    virtual HostErr OnAppStarted();
    virtual HostErr OnAppShutdown();
    virtual HostErr OnShutdown(HostMessage* message);
    virtual HostErr OnUnload(HostMessage* message);
    virtual HostErr OnReload(HostMessage* message);
    virtual HostErr OnPropertiesAcquire(HostMessage* message);
    virtual HostErr OnPropertiesRelease(HostMessage* message);
    virtual int32_t CopyName(char* buffer, int32_t size);
    virtual HostErr OnPurge(HostMessage* message);
    virtual HostErr Dispatch(const char* caller, const char* selector, HostMessage* message);
    virtual HostErr SetGlobalInstance(Plugin* object);
    virtual HostErr OnNotifiersAdded();
    virtual HostErr OnSuitesAcquired();
    virtual HostErr OnBeforeUnload();
    virtual HostErr AcquireOptionalSuites();
    virtual HostErr OnNotify(HostMessage* message);
    virtual HostErr OnDoAction(HostMessage* message);
    virtual HostErr OnMenuGo(HostMessage* message);
    virtual HostErr OnMenuUpdate(HostMessage* message);
    virtual HostErr OnFilterGetParameters(HostMessage* message);
    virtual HostErr OnFilterGo(HostMessage* message);
    virtual HostErr OnPluginGroupNotifyEdits(HostMessage* message);
    virtual HostErr OnPluginGroupUpdate(HostMessage* message);
    virtual HostErr OnFileFormatGetParameters(HostMessage* message);
    virtual HostErr OnFileFormatGo(HostMessage* message);
    virtual HostErr OnFileFormatCheck(HostMessage* message);
    virtual HostErr OnFileFormatUpdateAI140(HostMessage* message);
    virtual HostErr OnFileFormatDoAction(HostMessage* message);
    virtual HostErr OnToolEditOptions(HostMessage* message);
    virtual HostErr OnToolTrackCursor(HostMessage* message);
    virtual HostErr OnToolMouseDown(HostMessage* message);
    virtual HostErr OnToolMouseDrag(HostMessage* message);
    virtual HostErr OnToolMouseUp(HostMessage* message);
    virtual HostErr OnToolSelect(HostMessage* message);
    virtual HostErr OnToolDeselect(HostMessage* message);
    virtual HostErr OnToolReselect(HostMessage* message);
    virtual HostErr OnToolDecreaseDiameter(HostMessage* message);
    virtual HostErr OnToolIncreaseDiameter(HostMessage* message);
    virtual HostErr OnLiveEffectEditParameters(HostMessage* message);
    virtual HostErr OnLiveEffectGoLive(HostMessage* message);
    virtual HostErr OnLiveEffectInterpolateParameters(HostMessage* message);
    virtual HostErr OnLiveEffectInputType(HostMessage* message);
    virtual HostErr OnLiveEffectConvertColorSpace(HostMessage* message);
    virtual HostErr OnLiveEffectScaleParameters(HostMessage* message);
    virtual HostErr OnLiveEffectAdjustColors(HostMessage* message);
    virtual HostErr OnLiveEffectHandleMerge(HostMessage* message);
    virtual HostErr OnTimerGo(HostMessage* message);
    virtual HostErr OnClipboardGo(HostMessage* message);
    virtual HostErr OnClipboardCanCopy(HostMessage* message);
    virtual HostErr OnClipboardClone(HostMessage* message);
    virtual HostErr OnClipboardDispose(HostMessage* message);
    virtual HostErr OnWriteWorkspace(HostMessage* message);
    virtual HostErr OnRestoreWorkspace(HostMessage* message);
    virtual HostErr OnDefaultWorkspace(HostMessage* message);

    // The shared body of every base handler that answers '!MSG'.
    HostErr ReturnNotHandled(HostMessage* message);

    HostPluginRef PluginRef() const { return pluginRef_; }
    const char* Name() const { return name_; }
    SuiteLoader* Loader() const { return loader_.get(); }
    int32_t LockCount() const { return lockCount_; }
    HostErr LastReportedCode() const { return lastReportedCode_; }
    int64_t TimeOfLastReport() const { return timeOfLastReport_; }
    HostNotifier AppStartedNotifier() const { return appStartedNotifier_; }
    HostNotifier AppShutdownNotifier() const { return appShutdownNotifier_; }

protected:
    // Builds a suite loader and reads its outcome; on failure releases and frees it.
    HostErr CreateSuiteLoader();
    void ReleaseSuiteLoader();
    void SetName(const char* name);

private:
    HostPluginRef pluginRef_;
    char name_[256];
    std::unique_ptr<SuiteLoader> loader_;
    int32_t lockCount_ = 0;
    HostAccessRef moduleAccess_ = nullptr;
    HostErr lastReportedCode_ = 0;
    int32_t repeatInterval_ = 5;
    int32_t suppressRepeats_ = 1;
    int64_t timeOfLastReport_ = 0;
    HostNotifier appStartedNotifier_ = nullptr;
    HostNotifier appShutdownNotifier_ = nullptr;
};

// The wall clock in whole seconds that failure reports use; tests may replace it.
extern int64_t (*gWallClockSeconds)();

// Whether a code is one that is never recorded as a failure.
bool IsNoReportCode(HostErr code);
// The reporter used when no plug-in object exists.
void ReportStartupFailure(HostPluginRef plugin, HostErr code);
bool IsReloadMessage(const char* caller, const char* selector);
