#include "host/plugin_module.h"

#include <dlfcn.h>

#include <cassert>
#include <optional>

#include "host/host.h"
#include "host/model/document.h"
#include "host/notification_delivery.h"
#include "sdk/result_codes.h"
#include "sdk/suites/basic_suite.h"
#include "win32/module_code.h"
#include "win32/standin.h"

namespace host {

namespace {

// The suite entries are plain functions with no context, so they reach the suite table through the
// current host.
HostErr BasicAcquire(const char* name, int32_t version, const void** suite) {
    return Host::Current().Suites().Acquire(name, version, suite);
}

HostErr BasicRelease(const char* name, int32_t version) {
    return Host::Current().Suites().Release(name, version);
}

const HostBasicSuite kBasicSuite = {&BasicAcquire, &BasicRelease};

// The image of the shared object that holds the code, or null.
const void* ImageOf(const void* code) {
    // Holds compares the image base that dladdr reports with base_; an address dladdr cannot place
    // gives null.
    Dl_info info{};
    return dladdr(code, &info) ? info.dli_fbase : nullptr;
}

}  // namespace

const HostBasicSuite* BasicSuite() { return &kBasicSuite; }

// On each early return the unique_ptr destroys the half-built module, and its destructor closes
// what was already opened.
std::unique_ptr<PluginModule> PluginModule::Load(const std::string& path, std::string* error) {
    std::unique_ptr<PluginModule> module(new PluginModule);
    module->path_ = path;
    // RTLD_NOW resolves every symbol here, so a missing one fails the load instead of a later
    // call.
    module->library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module->library_) {
        if (error) *error = std::string("cannot load the plug-in module: ") + dlerror();
        return nullptr;
    }
    // The worker threads of the module's OpenMP runtime outlive the module:
    // keep the runtime loaded when the module goes, or they run unmapped code.
    if (void* openmp = dlopen("libgomp.so.1", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(openmp);
    module->main_ = reinterpret_cast<HostPluginMainProc>(dlsym(module->library_, HOST_PLUGIN_ENTRY_NAME));
    if (!module->main_) {
        if (error) *error = "the module " + path + " has no entry point " HOST_PLUGIN_ENTRY_NAME;
        return nullptr;
    }
    module->base_ = ImageOf(reinterpret_cast<const void*>(module->main_));
    assert(module->base_);
    module->instance_ = StandInLoadModuleResources(path.c_str());
    if (!module->instance_) {
        if (error) *error = "the module " + path + " carries no resources";
        return nullptr;
    }
    standin::SetModuleCodeHook(&MayCallCode);
    return module;
}

PluginModule::~PluginModule() {
    if (instance_) StandInFreeModuleResources(static_cast<HMODULE>(instance_));
    if (library_) dlclose(library_);
}

// Only the current host's module matches a reference; any other reference answers null.
PluginModule* PluginModule::FromRef(HostPluginRef ref) {
    if (!Host::Exists()) return nullptr;
    PluginModule* module = Host::Current().Module();
    return module && module->Ref() == ref ? module : nullptr;
}

HostErr PluginModule::Enter(const void* code) {
    // The image is looked up only while the module is away: calls into a
    // loaded module cost nothing more.
    if (!unloaded_ || reloading_ || !Holds(code)) return kHostOK;
    // Send skips Enter for this message, so the reload cannot recurse; a non-zero answer refuses
    // the call.
    return Send("SP Access", "Reload");
}

bool PluginModule::Holds(const void* code) const { return code && ImageOf(code) == base_; }

bool MayCallCode(const void* code) {
    if (!Host::Exists()) return true;
    PluginModule* module = Host::Current().Module();
    return !module || module->Enter(code) == kHostOK;
}

HostErr PluginModule::Send(const char* caller, const char* selector, void* subject, HostArt pluginArt,
                           void* notifyData) {
    // The strings are copied so that they are compared by content, not by pointer.
    const std::string c = caller, s = selector;
    const bool reload = c == "SP Access" && s == "Reload";
    if (!reload)
        if (HostErr err = Enter(reinterpret_cast<const void*>(main_))) return err;
    // This check follows Enter, so an unloaded module is reloaded before the start-up is refused.
    if (started_ && c == "SP Interface" && s == "Startup") return kHostErrAlreadyStarted;
    HostMessage message{};
    message.subject = subject;
    message.pluginArt = pluginArt;
    message.notifyData = notifyData;
    return Deliver(caller, selector, &message);
}

HostErr PluginModule::SendTool(const char* selector, HostTool tool, HostPoint cursor, int32_t modifiers) {
    if (HostErr err = Enter(reinterpret_cast<const void*>(main_))) return err;
    HostToolMessage record{};
    record.tool = tool;
    record.cursor = cursor;
    record.modifiers = modifiers;
    // HostToolMessage begins with the same head as HostMessage, which Deliver fills.
    return Deliver("AI Tool", selector, reinterpret_cast<HostMessage*>(&record));
}

HostErr PluginModule::Deliver(const char* caller, const char* selector, HostMessage* record) {
    const std::string c = caller, s = selector;
    HostMessage& message = *record;
    message.plugin = Ref();
    message.globals = globals_;
    message.basic = BasicSuite();
    ++messages_;
    // What the message changed is delivered once it returns (the outermost call
    // into the plug-in ends); a plug-in that has just started hears of changes
    // made from then on.
    Host* host = Host::Exists() ? &Host::Current() : nullptr;
    // The call object is destroyed when Deliver returns, after started_ and unloaded_ are updated,
    // so the delivery it triggers sees the new state.
    std::optional<PluginCall> call;
    if (host) call.emplace(*host);
    const bool reload = c == "SP Access" && s == "Reload";
    if (reload) reloading_ = true;
    const HostErr result = main_(caller, selector, record);
    if (reload) reloading_ = false;
    // The plug-in may replace the globals in the record; the new value is handed back with the
    // next message.
    globals_ = message.globals;
    // Only a successful SP Access message changes unloaded_: Unload sets it, and any other
    // selector, such as Reload, clears it.
    if (c == "SP Access" && result == 0) unloaded_ = s == "Unload";
    if (c == "SP Interface" && s == "Startup") {
        started_ = result == 0;
        // The change log is rearmed after a failed start-up too.
        if (host && host->CurrentDocument()) host->CurrentDocument()->Changes().Rearm(*host->CurrentDocument());
    }
    if (c == "SP Interface" && s == "Shutdown") {
        // A shutdown clears started_ and the module's registrations, whatever the plug-in answers.
        started_ = false;
        if (host) host->ForgetRegistrationsOf(Ref());
    }
    return result;
}

}  // namespace host
