// Writes a document as the text of a document file.
#pragma once

#include <string>

#include "host/model/document.h"

namespace host {

// The document as JSON text; false with a reason naming the place when the
// document holds something the format cannot keep (a non-finite coordinate,
// art nested too deep), and then `text` is untouched.
bool WriteDocumentText(const Document& document, std::string* text, std::string* error);

}  // namespace host
