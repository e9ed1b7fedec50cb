// The module's one export: every host message enters here.
#include <cstring>
#include <exception>

#include "shell/ai_error.h"
#include "shell/plugin.h"
#include "shell/result_codes.h"
#include "shell/suites.h"
#include "shell/velmar_plugin.h"

namespace {

// Runs a framework step outside the dispatcher so that no exception leaves
// PluginMain: an ai::Error gives its code, anything else 'CANT'.
template <class Fn>
HostErr Guarded(Fn&& fn) {
    try {
        return fn();
    } catch (const ai::Error& error) {
        return error.Code();
    } catch (...) {
        return kErrCant;
    }
}

bool Equal(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

void DeleteObject(HostMessage* message, Plugin* object) {
    // The destructor runs guarded, and globals is cleared even if it throws, so no later message
    // finds a deleted object.
    Guarded([&] {
        delete object;
        return HostErr{0};
    });
    message->globals = nullptr;
}

HostErr Startup(HostMessage* message) {
    Plugin* object = CreateVelmarPlugin(message->plugin);
    if (!object) {
        ReportStartupFailure(message->plugin, kErrNoMemory);
        return kErrNoMemory;
    }
    // Stored before OnStartup so the object can be reached through the message while it starts; on
    // failure it is deleted and globals is reset.
    message->globals = object;
    const HostErr err = Guarded([&] { return object->OnStartup(message); });
    if (err) {
        DeleteObject(message, object);
        ReportStartupFailure(message->plugin, err);
    }
    return err;
}

HostErr Shutdown(HostMessage* message, Plugin* object) {
    const HostErr err = Guarded([&] { return object->OnShutdown(message); });
    // The object is deleted whatever OnShutdown answered.
    DeleteObject(message, object);
    if (err) ReportStartupFailure(message->plugin, err);
    return err;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) HostErr PluginMain(const char* caller, const char* selector,
                                                                    HostMessage* message) {
    // Stored from every message before anything else, so the suites used below see this message's
    // basic suite.
    suites::basic = message->basic;
    auto* object = static_cast<Plugin*>(message->globals);

    if (Equal(caller, "SP Interface")) {
        if (Equal(selector, "Startup")) {
            if (HostErr err = Startup(message)) return err;
            // Read again because Startup stored the new object only in the message.
            object = static_cast<Plugin*>(message->globals);
        } else if (Equal(selector, "Shutdown")) {
            return object ? Shutdown(message, object) : 0;
        }
    }
    // Without an object, as after a failed start-up, every message answers 0.
    if (!object) return 0;

    HostErr result;
    // Tested before the loader check because an unloaded object has no loader and would otherwise
    // answer 0.
    if (IsReloadMessage(caller, selector)) {
        result = Guarded([&] {
            VelmarPlugin::RestoreAfterReload(static_cast<VelmarPlugin*>(object));
            return object->OnReload(message);
        });
    } else if (object->Loader()) {
        result = object->Dispatch(caller, selector, message);
    } else {
        return 0;
    }
    // The host sees 0 for both handled and unhandled messages; only other codes are reported and
    // returned.
    if (result == kErrNotHandled || result == 0) return 0;
    Guarded([&] {
        object->ReportFailure(result, caller, selector, message);
        return HostErr{0};
    });
    return result;
}
