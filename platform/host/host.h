// The stand-in host application: the suites it offers, what plug-ins registered,
// the open document and the loaded plug-in module. One host runs per process at
// a time; suite functions reach it through Host::Current().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/dictionary_ref.h"
#include "host/handle_table.h"
#include "host/random_sequence.h"
#include "host/registrations.h"
#include "host/suite_registry.h"
#include "host/tool_state.h"
#include "host/undo_steps.h"
#include "sdk/host_types.h"

namespace host {

class Document;
class PluginModule;
struct UString;

struct HostOptions {
    // The interface language answered by AI User Suite function 56.
    std::string language = "en_US";
};

class Host {
public:
    explicit Host(HostOptions options = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The running host; every suite function works on it.
    static Host& Current();
    static bool Exists();

    const HostOptions& Options() const { return options_; }
    void SetLanguage(std::string language) { options_.language = std::move(language); }

    SuiteRegistry& Suites() { return suites_; }
    // Takes a suite away, as a host would that lacks it or offers another version.
    void WithdrawSuite(const std::string& name, int32_t version) { suites_.Withdraw(name, version); }

    // Registrations by plug-ins.
    HandleTable<NotifierRecord> notifiers;
    HandleTable<PluginGroupRecord> pluginGroups;
    HandleTable<MenuItemRecord> menuItems;
    HandleTable<AnnotatorRecord> annotators;
    HandleTable<PanelRecord> panels;
    HandleTable<FlyoutMenuRecord> flyoutMenus;
    // Flyout menu disposals that freed nothing (the menu was already gone) and
    // those of a menu a live panel still showed.
    int staleFlyoutDisposals = 0;
    int flyoutDisposalsInUse = 0;
    HandleTable<CursorManagerRecord> cursorManagers;
    HandleTable<UString> strings;
    // Dictionary handles and the interned keys of the Dictionary Suite.
    HandleTable<DictionaryRef> dictionaries;
    HostDictionary documentDictionary = nullptr;
    std::set<std::string> dictionaryKeys;
    // The next registration's order number.
    int NextOrder() { return ++order_; }
    // A plug-in that shuts down takes its registrations with it, as in a host:
    // its notifiers, plug-in groups, menu items, annotators and tools go, and
    // its plug-in art waits for a group of the same name, which the plug-in
    // registers again when it starts again.
    void ForgetRegistrationsOf(HostPluginRef plugin);
    // The registered group plug-in art of the group name belongs to: the one
    // it was bound to while that is registered, else the first registered
    // under the name; null when none is.
    HostPluginGroup RegisteredGroup(HostPluginGroup bound, const std::string& name) const;

    // Memory blocks of the SP Blocks Suite that are still allocated, with
    // their sizes.
    std::unordered_map<void*, size_t> blocks;

    // The name a plug-in gave itself (SP Plug-ins Suite function 23).
    std::string pluginName;
    // The host's main window (AI Context Suite function 0), once the Win32 stand-in made one.
    HostWindow mainWindow = nullptr;
    // How many modal dialogs told the host they ended (AI Modal Parent Suite function 1).
    int modalDialogsEnded = 0;
    // The selected tool (AI Tool Suite function 6); no tool is selected by default.
    HostTool selectedTool = nullptr;
    // The interface brightness (AI User Interface Theme Suite); switched with
    // SetInterfaceBrightness (host/interface_theme.h).
    bool darkInterface = false;
    // The random sequence of the AI Random Suite, one per host.
    RandomSequence random;
    // Alerts shown to the user (AI User Suite function 46), oldest first, and
    // how many of them the command-line host has printed.
    std::vector<std::string> alerts;
    size_t alertsPrinted = 0;

    // The application context of the AI Context Suite: how deep it is entered.
    int contextDepth = 0;
    int contextEntries = 0;  // entries since the host started

    // Notifications (host/notification_delivery.h): how many calls into the
    // plug-in are running (messages, panel callbacks, flyout choices), whether a
    // delivery is under way, and what deliveries reported (rounds cut off by
    // the cap).
    int pluginCallDepth = 0;
    bool delivering = false;
    // The plug-in art whose update a delivery is sending (its handle value, 0
    // when none), and whether that update asked for another one (AI Plugin
    // Group Suite function 23 on the art itself).
    uint64_t updatingArt = 0;
    bool updateAgain = false;
    // Redraws asked for (AI Document Suite function 19), and whether one is
    // running its plug-in art updates.
    int redrawCount = 0;
    bool redrawing = false;
    std::vector<std::string> notificationReports;
    // Plug-in art updates that answered an error: the art's plug-in group name
    // and the answer, in delivery order, until the command-line host shows them.
    std::vector<std::pair<std::string, HostErr>> updateFailures;
    // A delivery at the end of a call into the plug-in ran out of memory: the
    // command-line host stops the script with "out of memory", as when the
    // action itself does.
    bool deliveryOutOfMemory = false;
    // Takes every message a delivery sends in place of the module's entry point
    // (tests set it); it also makes the host deliver without a started module.
    std::function<HostErr(const char* caller, const char* selector, void* subject, HostArt art, void* data)>
        messageSink;

    // Undo steps of the user's commands and interactions (AI Undo Suite) and
    // the undo history of Edit > Undo and Redo.
    UndoSteps undoSteps;
    // A tool's drag is under way: its mouse-down opened an undo step that the
    // mouse-up closes (host/tool_actions.h).
    bool toolDragging = false;
    // Tools added by plug-ins, hit tests and annotations (host/tool_state.h).
    ToolState tools;

    // The open document in front (the current document), or null.
    Document* CurrentDocument() { return document_.get(); }
    // Replaces the document in front (its history is cleared).
    void SetDocument(std::unique_ptr<Document> document);
    // Closes the document in front: the window behind it that was in front
    // last comes to the front with its own undo history, if there is one.
    std::unique_ptr<Document> TakeDocument();

    // Documents open in windows of their own behind the one in front, as a
    // host keeps several: each keeps its own undo history, view and selection.
    // Opens a document in a window of its own in front of the others.
    void OpenInFront(std::unique_ptr<Document> document);
    // Brings the open document to the front, behind or in front; false when it
    // is not open.
    bool BringToFront(const Document& document);
    // The open documents, the one in front first, then those behind from the
    // one in front last.
    std::vector<Document*> OpenDocuments();

    // The clipboard of Edit > Copy and Cut: a document of its own holding
    // copies of the art, so that they outlive the document they came from and
    // paste into any other; null while empty.
    std::unique_ptr<Document> clipboard;

    // The loaded plug-in module, or null.
    PluginModule* Module() { return module_.get(); }
    void SetModule(std::unique_ptr<PluginModule> module);

private:
    HostOptions options_;
    SuiteRegistry suites_;
    int order_ = 0;
    std::unique_ptr<Document> document_;
    struct WindowBehind {
        std::unique_ptr<Document> document;
        std::unique_ptr<UndoSteps> history;
    };
    // In the order they were last in front, the latest last.
    std::vector<WindowBehind> behind_;
    // The document in front goes behind the others with its undo history.
    void SendFrontBehind();
    std::unique_ptr<PluginModule> module_;
};

}  // namespace host
