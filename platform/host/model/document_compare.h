// Tells whether two documents hold the same content: layers, art trees, names,
// attributes, stamps, dictionaries, paths, rasters and plug-in art. Handles are
// not compared (each document has its own); numbers are compared bit for bit.
#pragma once

#include <string>

#include "host/model/document.h"

namespace host {

// Where the documents first differ, as "layers[0].art[2].name"; empty when they
// are the same.
std::string FirstDifference(const Document& a, const Document& b);

}  // namespace host
