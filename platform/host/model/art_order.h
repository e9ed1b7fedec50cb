// Which of two arts comes first in document order (host/model/document_order.h),
// worked out from the tree links alone: a step per level up to where the two
// meet, then a step per sibling between them, so neighbours cost little.
#pragma once

#include "host/model/document.h"

namespace host {

// Whether `a` comes before `b` in document order: an art before everything it
// holds, a layer's art before the art of the layers below, a plug-in art's edit
// group before its result group. An art does not come before itself.
bool ComesBeforeInDocument(const Document& document, const Art& a, const Art& b);

}  // namespace host
