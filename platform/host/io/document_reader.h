// Reads the text of a document file into a new document.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/model/document.h"

namespace host {

// The document, or null with a reason naming what is wrong and where, as
// "layers[1].art[0].anchors: expected an array". Plug-in art comes unbound
// (Document::BindPluginGroups binds it).
std::unique_ptr<Document> ReadDocumentText(std::string_view text, std::string* error);

}  // namespace host
