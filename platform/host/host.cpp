/*
 * Keeps one host per process: the constructor claims the file-local gCurrent that Current and
 * Exists read, and the destructor clears it last, after tearing down what plug-ins left. The
 * document in front sits in document_ with the live undoSteps. Documents behind sit in behind_,
 * each paired with its own UndoSteps, oldest first. SendFrontBehind, TakeDocument and BringToFront
 * carry a history along with its document by swapping UndoSteps contents.
 */
#include "host/host.h"


#include <cassert>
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
    // A second Host throws before touching gCurrent, so the one already running stays current.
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
    behind_.clear();
    // Blocks the plug-in never freed are released here, each with its recorded size.
    for (const auto& [block, size] : blocks) ReleaseHostBlock(block, size);
    gCurrent = nullptr;
}

Host& Host::Current() {
    // With no host running, suite code aborts instead of reaching through a null pointer.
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
    std::unique_ptr<Document> closed = std::move(document_);
    // behind_.back() is the window that was in front most recently, so it comes forward and its
    // history is swapped into undoSteps; with nothing behind, no document is left in front.
    if (!behind_.empty()) {
        WindowBehind next = std::move(behind_.back());
        behind_.pop_back();
        document_ = std::move(next.document);
        undoSteps.Swap(*next.history);
    }
    return closed;
}

void Host::SendFrontBehind() {
    if (!document_) return;
    undoSteps.Settle(*this);
    auto history = std::make_unique<UndoSteps>();
    // After the swap the fresh UndoSteps holds the front's history and travels behind with it,
    // while undoSteps is left with the empty one.
    undoSteps.Swap(*history);
    behind_.push_back({std::move(document_), std::move(history)});
}

void Host::OpenInFront(std::unique_ptr<Document> document) {
    assert(document);
    SendFrontBehind();
    undoSteps.DocumentReplaced();
    document_ = std::move(document);
}

bool Host::BringToFront(const Document& document) {
    if (document_.get() == &document) return true;
    for (size_t i = 0; i < behind_.size(); ++i) {
        if (behind_[i].document.get() != &document) continue;
        WindowBehind front = std::move(behind_[i]);
        // The chosen entry leaves behind_ before SendFrontBehind appends the old front, so the old
        // front ends up last: with behind [A, B] and C in front, bringing A forward gives behind
        // [B, C] and A in front.
        behind_.erase(behind_.begin() + static_cast<std::ptrdiff_t>(i));
        SendFrontBehind();
        document_ = std::move(front.document);
        undoSteps.Swap(*front.history);
        return true;
    }
    return false;
}

std::vector<Document*> Host::OpenDocuments() {
    std::vector<Document*> open;
    if (document_) open.push_back(document_.get());
    // Reverse order puts the window that was in front most recently right after the front one.
    for (auto it = behind_.rbegin(); it != behind_.rend(); ++it) open.push_back(it->document.get());
    return open;
}

void Host::ForgetRegistrationsOf(HostPluginRef plugin) {
    const auto ofPlugin = [plugin](const auto& record) { return record.plugin == plugin; };
    notifiers.RemoveIf(ofPlugin);
    pluginGroups.RemoveIf(ofPlugin);
    menuItems.RemoveIf(ofPlugin);
    annotators.RemoveIf(ofPlugin);
    // selectedTool is cleared while its record can still be found, before RemoveIf drops the
    // plug-in's tools.
    if (selectedTool && tools.tools.Find(selectedTool) && ofPlugin(*tools.tools.Find(selectedTool)))
        selectedTool = nullptr;
    tools.tools.RemoveIf(ofPlugin);
}

HostPluginGroup Host::RegisteredGroup(HostPluginGroup bound, const std::string& name) const {
    // A record made after the bound one went may sit at its address: it is the
    // art's group only under the art's group name (art bound by hand, without
    // a name, keeps its group while it lives).
    const PluginGroupRecord* boundRecord = pluginGroups.Find(bound);
    if (boundRecord && (name.empty() || boundRecord->name == name)) return bound;
    if (name.empty()) return nullptr;
    const PluginGroupRecord* found = nullptr;
    pluginGroups.ForEach([&](const PluginGroupRecord& record) {
        // Among records of the same name the lowest order wins: a name registered with orders 7
        // and 3 gives the order-3 record.
        if (record.name == name && (!found || record.order < found->order)) found = &record;
    });
    return found ? reinterpret_cast<HostPluginGroup>(const_cast<PluginGroupRecord*>(found)) : nullptr;
}

void Host::SetModule(std::unique_ptr<PluginModule> module) { module_ = std::move(module); }

}  // namespace host
