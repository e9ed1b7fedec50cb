// A stand-in host with the built plug-in module loaded, for tests that drive the
// plug-in as the host would.
#pragma once

#include <memory>
#include <string>

#include "host/host.h"
#include "host/plugin_module.h"

namespace testing_support {

// The path of the built module.
const char* ModulePath();

class ModuleHost {
public:
    explicit ModuleHost(host::HostOptions options = {});
    ~ModuleHost();

    host::Host& Host() { return *host_; }
    host::PluginModule& Module() { return *host_->Module(); }
    HostErr Send(const char* caller, const char* selector, void* subject = nullptr, HostArt art = nullptr,
                 void* notifyData = nullptr) {
        return Module().Send(caller, selector, subject, art, notifyData);
    }
    HostErr Startup() { return Send("SP Interface", "Startup"); }
    HostErr Shutdown() { return Send("SP Interface", "Shutdown"); }

private:
    std::unique_ptr<host::Host> host_;
};

}  // namespace testing_support
