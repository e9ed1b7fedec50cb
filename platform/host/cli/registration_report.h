// What the plug-in registered with the host, as text for the command line.
#pragma once

#include <iosfwd>
#include <string>

namespace host {

class Host;
struct ScriptContext;

void WriteRegistrationReport(const Host& host, std::ostream& out);

// Document actions of the script.
bool OpenDocumentAction(ScriptContext& context, const std::string& path, std::string* error);
bool SaveDocumentAction(ScriptContext& context, const std::string& path, std::string* error);
// Closes the open document; the plug-in is told.
bool CloseDocumentAction(ScriptContext& context, std::string* error);
// Documents in windows of their own: `open-window PATH` and `window PATH`.
bool OpenWindowAction(ScriptContext& context, const std::string& path, std::string* error);
bool WindowAction(ScriptContext& context, const std::string& path, std::string* error);

}  // namespace host
