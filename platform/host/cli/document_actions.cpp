#include <ostream>

#include "host/cli/registration_report.h"
#include "host/cli/script.h"
#include "host/host.h"
#include "host/io/document_file.h"
#include "host/model/document.h"
#include "host/notification_delivery.h"

namespace host {

// Opening a document closes the one that was open (the host keeps one): the
// plug-in hears that it closed, then that the new document is the one it
// works in.
bool OpenDocumentAction(ScriptContext& context, const std::string& path, std::string* error) {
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

bool CloseDocumentAction(ScriptContext& context, std::string* error) {
    if (!context.host->TakeDocument()) {
        *error = "no open document";
        return false;
    }
    Notify(*context.host, "AI Document Closed Notifier");
    *context.out << "closed\n";
    return true;
}

}  // namespace host
