#include "host/cli/registration_report.h"
#include "host/cli/script.h"

namespace host {

// Filled in once the document files land.
bool OpenDocumentAction(ScriptContext&, const std::string& path, std::string* error) {
    *error = "cannot open " + path + ": documents are not supported yet";
    return false;
}

bool SaveDocumentAction(ScriptContext&, const std::string& path, std::string* error) {
    *error = "cannot save " + path + ": documents are not supported yet";
    return false;
}

}  // namespace host
