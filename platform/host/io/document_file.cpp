/*
 * Joins the file system to the document text reader and writer, prefixing each failure with the
 * path, and opens or saves the host's front document. Reading and writing both pass the bound from
 * DocumentTreeLimit.
 */
#include "host/io/document_file.h"

#include "host/host.h"
#include "host/io/document_format.h"
#include "host/io/document_memory.h"
#include "host/io/document_reader.h"
#include "host/io/document_writer.h"
#include "host/io/file_system.h"

namespace host {

std::unique_ptr<Document> LoadDocumentFile(const std::string& path, std::string* error) {
    std::string text;
    std::string reason;
    if (!ReadRegularFile(path, kMaxDocumentFileSize, &text, &reason)) {
        *error = path + ": " + reason;
        return nullptr;
    }
    std::unique_ptr<Document> document = ReadDocumentText(text, &reason, DocumentTreeLimit());
    if (!document) {
        *error = path + ": " + reason;
        return nullptr;
    }
    // The path is recorded only once the text has become a document.
    document->path = path;
    return document;
}

bool SaveDocumentFile(const Document& document, const std::string& path, std::string* error) {
    std::string text;
    std::string reason;
    // The whole text is built in memory first, so a document too large for the bound fails before
    // the file is touched.
    if (!WriteDocumentText(document, &text, &reason, DocumentTreeLimit())) {
        *error = path + ": " + reason;
        return false;
    }
    if (!ReplaceFile(path, text, &reason)) {
        *error = path + ": cannot save the document: " + reason;
        return false;
    }
    return true;
}

void BindToRegisteredGroups(const Host& host, Document& document) {
    // A null bound group makes RegisteredGroup look up by name alone, so each art gets the
    // lowest-order record of its group name, or null.
    document.BindPluginGroups([&host](const std::string& name) { return host.RegisteredGroup(nullptr, name); });
}

bool OpenDocument(Host& host, const std::string& path, std::string* error, OpenPlace place) {
    std::unique_ptr<Document> document = LoadDocumentFile(path, error);
    if (!document) return false;
    BindToRegisteredGroups(host, *document);
    // Reading the file made every art; none of it is a change to tell the
    // plug-ins of: they hear that the document changed, as for any document
    // made current.
    document->Changes().Rearm(*document);
    // The host receives the document only after loading and binding have succeeded, so on failure
    // its open documents stay as they were.
    if (place == OpenPlace::kNewWindow)
        host.OpenInFront(std::move(document));
    else
        host.SetDocument(std::move(document));
    return true;
}

bool SaveDocument(Host& host, const std::string& path, std::string* error) {
    Document* document = host.CurrentDocument();
    if (!document) {
        *error = path + ": no document is open";
        return false;
    }
    if (!SaveDocumentFile(*document, path, error)) return false;
    // The path is remembered only after the file was replaced successfully.
    document->path = path;
    return true;
}

}  // namespace host
