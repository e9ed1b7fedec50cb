// How a script names an art of the open document.
//
//   LAYER             the layer's group art (LAYER is the layer's title)
//   LAYER/i/j...      child i of the layer's group art (0 = first, topmost),
//                     then child j of that, and so on
//   name=NAME         the first art, in document order, named NAME
#pragma once

#include <string>

namespace host {

class Art;
class Document;

// The art the reference names; null with a message when there is none.
Art* FindArtByReference(const Document& document, const std::string& reference, std::string* error);

}  // namespace host
