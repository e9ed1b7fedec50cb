#include "support/module_host.h"

#include <stdexcept>

namespace testing_support {

const char* ModulePath() { return VELMAR_MODULE_PATH; }

ModuleHost::ModuleHost(host::HostOptions options) : host_(std::make_unique<host::Host>(std::move(options))) {
    std::string error;
    auto module = host::PluginModule::Load(ModulePath(), &error);
    if (!module) throw std::runtime_error(error);
    host_->SetModule(std::move(module));
}

ModuleHost::~ModuleHost() = default;

}  // namespace testing_support
