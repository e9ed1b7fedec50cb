// Reads the text of a document file into a new document.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/io/document_format.h"
#include "host/model/document.h"

namespace host {

// The document, or null with a reason naming what is wrong and where, as
// "layers[1].art[0].anchors: expected an array". Plug-in art comes unbound
// (Document::BindPluginGroups binds it).
// Text whose JSON tree would take more than `treeLimit` bytes is refused before
// the tree is built.
std::unique_ptr<Document> ReadDocumentText(std::string_view text, std::string* error,
                                           uint64_t treeLimit = kMaxDocumentTreeBytes);

}  // namespace host
