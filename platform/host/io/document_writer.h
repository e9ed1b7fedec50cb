// Writes a document as the text of a document file.
#pragma once

#include <cstdint>
#include <string>

#include "host/io/document_format.h"
#include "host/model/document.h"

namespace host {

// The document as JSON text; false with a reason naming the place when the
// document holds something the format cannot keep (a non-finite coordinate,
// art nested too deep), or when reading the text back would be refused: its
// JSON tree would take more than `treeLimit` bytes, or the file would be larger
// than kMaxDocumentFileSize. `text` is then untouched.
bool WriteDocumentText(const Document& document, std::string* text, std::string* error,
                       uint64_t treeLimit = kMaxDocumentTreeBytes);

}  // namespace host
