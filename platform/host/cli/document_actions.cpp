#include <ostream>

#include "host/cli/registration_report.h"
#include "host/cli/script.h"
#include "host/io/document_file.h"

namespace host {

bool OpenDocumentAction(ScriptContext& context, const std::string& path, std::string* error) {
    if (!OpenDocument(*context.host, path, error)) return false;
    *context.out << "opened " << path << "\n";
    return true;
}

bool SaveDocumentAction(ScriptContext& context, const std::string& path, std::string* error) {
    if (!SaveDocument(*context.host, path, error)) return false;
    *context.out << "saved " << path << "\n";
    return true;
}

}  // namespace host
