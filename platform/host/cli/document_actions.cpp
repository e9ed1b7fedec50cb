#include <filesystem>
#include <ostream>
#include <system_error>

#include "host/cli/registration_report.h"
#include "host/cli/script.h"
#include "host/host.h"
#include "host/io/document_file.h"
#include "host/model/document.h"
#include "host/notification_delivery.h"

namespace host {

namespace {

// The plug-in hears that another document is in front: the one it works in,
// with its own layers and selection.
void NotifyDocumentInFront(Host& host) {
    Notify(host, "AI Document Changed Notifier");
    Notify(host, "AI Current Layer Notifier");
    Notify(host, "AI Art Selection Changed Notifier");
}

// The open document read from or last saved to the path (the same file, by
// whatever name), or null.
Document* FindOpenDocument(Host& host, const std::string& path) {
    for (Document* document : host.OpenDocuments()) {
        std::error_code failed;
        if (document->path == path || std::filesystem::equivalent(document->path, path, failed)) return document;
    }
    return nullptr;
}

}  // namespace

// Opening a document closes the one in front (`open-window` keeps it open
// behind the new one): the plug-in hears that it closed, then that the new
// document is the one it works in. A document open behind the one in front
// is brought to the front instead, as a host never reads a file twice; the
// one in front is read again (a revert to the saved file).
bool OpenDocumentAction(ScriptContext& context, const std::string& path, std::string* error) {
    if (Document* open = FindOpenDocument(*context.host, path); open && open != context.host->CurrentDocument())
        return WindowAction(context, open->path, error);
    const bool replaced = context.host->CurrentDocument() != nullptr;
    if (!OpenDocument(*context.host, path, error)) return false;
    if (replaced) Notify(*context.host, "AI Document Closed Notifier");
    Notify(*context.host, "AI Document Changed Notifier");
    Notify(*context.host, "AI Current Layer Notifier");
    *context.out << "opened " << path << "\n";
    return true;
}

bool SaveDocumentAction(ScriptContext& context, const std::string& path, std::string* error) {
    if (!SaveDocument(*context.host, path, error)) return false;
    *context.out << "saved " << path << "\n";
    return true;
}

// Closing the document in front brings the one in front before it back.
bool CloseDocumentAction(ScriptContext& context, std::string* error) {
    if (!context.host->TakeDocument()) {
        *error = "no open document";
        return false;
    }
    Notify(*context.host, "AI Document Closed Notifier");
    *context.out << "closed\n";
    if (Document* front = context.host->CurrentDocument()) {
        NotifyDocumentInFront(*context.host);
        *context.out << "in front: " << front->path << "\n";
    }
    return true;
}

// A document already open is brought to the front, as a host does, rather
// than read a second time.
bool OpenWindowAction(ScriptContext& context, const std::string& path, std::string* error) {
    if (Document* open = FindOpenDocument(*context.host, path)) return WindowAction(context, open->path, error);
    if (!OpenDocument(*context.host, path, error, OpenPlace::kNewWindow)) return false;
    NotifyDocumentInFront(*context.host);
    *context.out << "opened " << path << " in a window of its own\n";
    return true;
}

bool WindowAction(ScriptContext& context, const std::string& path, std::string* error) {
    Document* document = FindOpenDocument(*context.host, path);
    if (!document) {
        *error = "no open document was read from or saved to " + path;
        return false;
    }
    if (context.host->toolDragging || context.host->undoSteps.Open()) {
        *error = "a drag is under way";
        return false;
    }
    const bool moved = document != context.host->CurrentDocument();
    context.host->BringToFront(*document);
    if (moved) NotifyDocumentInFront(*context.host);
    *context.out << "in front: " << document->path << "\n";
    return true;
}

}  // namespace host
