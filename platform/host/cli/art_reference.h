// How a script names an art of the open document.
//
//   LAYER             the layer's group art (LAYER is the layer's title)
//   LAYER/i/j...      child i of the layer's group art (0 = first, topmost),
//                     then child j of that, and so on; the step "edit" after a
//                     plug-in art names its edit group, so LAYER/i/edit/j is
//                     child j of the edit group of plug-in art i (a spiro
//                     blend's rail, say)
//   name=NAME         the first art named NAME, in document order, the art of
//                     a plug-in art's edit group right after the plug-in art
#pragma once

#include <string>

namespace host {

class Art;
class Document;
class Layer;

// The art the reference names; null with a message when there is none.
Art* FindArtByReference(const Document& document, const std::string& reference, std::string* error);

// The first layer titled `title` (top-level layers topmost first, each
// followed by its sublayers); null with a message when there is none.
Layer* FindLayerByTitle(const Document& document, const std::string& title, std::string* error);

}  // namespace host
