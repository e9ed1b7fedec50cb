#include "host/io/document_file.h"

#include <cstdio>
#include <fstream>

#include "host/host.h"
#include "host/io/document_format.h"
#include "host/io/document_reader.h"
#include "host/io/document_writer.h"

namespace host {

namespace {

bool ReadWholeFile(const std::string& path, std::string* text, std::string* error) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        *error = path + ": cannot open the file";
        return false;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > kMaxDocumentFileSize) {
        *error = path + ": the file is too large for a document";
        return false;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    file.seekg(0);
    if (!file.read(bytes.data(), size)) {
        *error = path + ": cannot read the file";
        return false;
    }
    *text = std::move(bytes);
    return true;
}

}  // namespace

std::unique_ptr<Document> LoadDocumentFile(const std::string& path, std::string* error) {
    std::string text;
    if (!ReadWholeFile(path, &text, error)) return nullptr;
    std::string reason;
    std::unique_ptr<Document> document = ReadDocumentText(text, &reason);
    if (!document) {
        *error = path + ": " + reason;
        return nullptr;
    }
    document->path = path;
    return document;
}

bool SaveDocumentFile(const Document& document, const std::string& path, std::string* error) {
    std::string text;
    std::string reason;
    if (!WriteDocumentText(document, &text, &reason)) {
        *error = path + ": " + reason;
        return false;
    }
    const std::string temporary = path + ".saving";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file || !file.write(text.data(), static_cast<std::streamsize>(text.size())) || !file.flush()) {
            *error = path + ": cannot write the file";
            file.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        *error = path + ": cannot replace the file";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

void BindToRegisteredGroups(const Host& host, Document& document) {
    document.BindPluginGroups([&host](const std::string& name) {
        const PluginGroupRecord* found = nullptr;
        host.pluginGroups.ForEach([&](const PluginGroupRecord& record) {
            if (record.name == name && (!found || record.order < found->order)) found = &record;
        });
        return found ? reinterpret_cast<HostPluginGroup>(const_cast<PluginGroupRecord*>(found)) : nullptr;
    });
}

bool OpenDocument(Host& host, const std::string& path, std::string* error) {
    std::unique_ptr<Document> document = LoadDocumentFile(path, error);
    if (!document) return false;
    BindToRegisteredGroups(host, *document);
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
    document->path = path;
    return true;
}

}  // namespace host
