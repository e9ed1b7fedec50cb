// A plug-in module loaded by the host: its entry point, its plug-in reference and
// the globals word kept between messages.
#pragma once

#include <memory>
#include <string>

#include "sdk/message.h"
#include "sdk/tool_message.h"
#include "sdk/suites/basic_suite.h"

namespace host {

// The SP Basic Suite the host hands out in every message record.
const HostBasicSuite* BasicSuite();

class PluginModule {
public:
    // Loads the module; null with a reason when it cannot be loaded.
    static std::unique_ptr<PluginModule> Load(const std::string& path, std::string* error);
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    // Delivers one message through PluginMain and answers its result. An
    // unloaded module hears nothing but "SP Access"/"Reload": any other message
    // reloads it first, as a host brings a module back before calling it. A
    // second start-up while started is refused with kHostErrAlreadyStarted and
    // never delivered.
    HostErr Send(const char* caller, const char* selector, void* subject = nullptr, HostArt pluginArt = nullptr,
                 void* notifyData = nullptr);

    // Delivers an "AI Tool" message for the tool, its record carrying the
    // cursor point and the modifier keys (sdk/tool_message.h); otherwise as Send.
    HostErr SendTool(const char* selector, HostTool tool, HostPoint cursor, int32_t modifiers);

    HostPluginRef Ref() { return reinterpret_cast<HostPluginRef>(this); }
    static PluginModule* FromRef(HostPluginRef ref);
    const std::string& Path() const { return path_; }
    // The module instance that the Win32 resource loaders accept.
    void* Instance() const { return instance_; }
    void* Globals() const { return globals_; }
    // Whether the module's start-up succeeded and its shutdown has not run.
    bool Started() const { return started_; }
    // Whether "SP Access"/"Unload" released the module and no reload followed.
    bool Unloaded() const { return unloaded_; }
    // Before its code at `code` is called (its entry point, or a procedure it
    // handed the host or the Win32 stand-in): an unloaded module is reloaded
    // first. 0 when the call may be made; other code needs nothing. A reload
    // under way counts as loaded: what the module does while it comes back
    // reaches it.
    HostErr Enter(const void* code);
    // Whether the code lies in the module's image.
    bool Holds(const void* code) const;
    // Whether the module is locked in memory by SP Access Suite function 0.
    int LockCount() const { return lockCount_; }
    void AddLock(int delta) { lockCount_ += delta; }
    // The messages delivered so far.
    int MessageCount() const { return messages_; }

private:
    PluginModule() = default;
    // Fills the record's head (plug-in, globals, basic suite) and delivers it.
    // The record is a HostMessage or a longer record with the same head.
    HostErr Deliver(const char* caller, const char* selector, HostMessage* record);

    std::string path_;
    void* library_ = nullptr;
    void* instance_ = nullptr;
    HostPluginMainProc main_ = nullptr;
    const void* base_ = nullptr;  // where the module's image starts
    void* globals_ = nullptr;
    bool started_ = false;
    bool unloaded_ = false;
    bool reloading_ = false;
    int lockCount_ = 0;
    int messages_ = 0;
};

// Every call into module code goes through here first, whoever makes it: the
// host's messages and panel callbacks, and the Win32 stand-in's window and
// dialog procedures and enumeration callbacks (the host sets the stand-in's
// hook when it loads a module). Code of the loaded module is let through once
// the module can take it: an unloaded module is reloaded first ("SP
// Access"/"Reload"), as a host brings a module's suites back before calling
// it, and one that cannot be reloaded is not called. Other code needs nothing.
bool MayCallCode(const void* code);

template <typename Proc>
bool MayCall(Proc proc) {
    return proc && MayCallCode(reinterpret_cast<const void*>(proc));
}

}  // namespace host
