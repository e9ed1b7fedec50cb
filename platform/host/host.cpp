#include "host/host.h"


#include <cstdlib>
#include <stdexcept>

#include "host/blocks.h"
#include "host/model/document.h"
#include "host/plugin_module.h"
#include "host/suites/all_suites.h"
#include "host/ustring.h"
#include "win32/windows.h"

namespace host {

namespace {
Host* gCurrent = nullptr;
}

Host::Host(HostOptions options) : options_(std::move(options)) {
    if (gCurrent) throw std::logic_error("only one host runs at a time");
    gCurrent = this;
    OfferAllSuites(suites_);
}

Host::~Host() {
    // Panels still registered take their windows with them before the module
    // goes: the windows a plug-in made inside them run the module's procedures.
    panels.ForEach([](const PanelRecord& panel) { DestroyWindow(static_cast<HWND>(panel.window)); });
    panels.Clear();
    module_.reset();
    document_.reset();
    for (const auto& [block, size] : blocks) ReleaseHostBlock(block, size);
    gCurrent = nullptr;
}

Host& Host::Current() {
    if (!gCurrent) std::abort();
    return *gCurrent;
}

bool Host::Exists() { return gCurrent != nullptr; }

void Host::SetDocument(std::unique_ptr<Document> document) {
    undoSteps.DocumentReplaced();
    document_ = std::move(document);
}

std::unique_ptr<Document> Host::TakeDocument() {
    undoSteps.DocumentReplaced();
    return std::move(document_);
}

void Host::SetModule(std::unique_ptr<PluginModule> module) { module_ = std::move(module); }

}  // namespace host
