// Document files on disk, and opening and saving the host's document.
#pragma once

#include <memory>
#include <string>

#include "host/model/document.h"

namespace host {

class Host;

// Reads a document file; null with a reason ("<path>: <what is wrong>"). A
// folder, FIFO or device, and a file larger than kMaxDocumentFileSize, are
// refused before anything is read.
std::unique_ptr<Document> LoadDocumentFile(const std::string& path, std::string* error);
// Writes the document to the file, which is replaced only once the whole
// document is on disk (ReplaceFile: its mode kept, a symbolic link written
// through, a read-only file refused, each failure saying why).
bool SaveDocumentFile(const Document& document, const std::string& path, std::string* error);

// Binds the document's plug-in art to the host's registered groups by internal
// name (the earliest registration of a name wins); unknown names give null.
void BindToRegisteredGroups(const Host& host, Document& document);

// Opens a document file as the host's document, with nothing in it left to
// tell the plug-ins of but the opening itself. On failure the open document,
// if any, stays as it was.
// In a window of its own (`window`), the document goes in front of the open
// ones, which stay open behind it; else it replaces the document in front.
enum class OpenPlace { kReplaceFront, kNewWindow };
bool OpenDocument(Host& host, const std::string& path, std::string* error,
                  OpenPlace place = OpenPlace::kReplaceFront);
// Saves the host's document to the file and remembers the path.
bool SaveDocument(Host& host, const std::string& path, std::string* error);

}  // namespace host
