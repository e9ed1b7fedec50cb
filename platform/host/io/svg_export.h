// The document's line art as an SVG file: every visible path, layers bottom to
// top and art in paint order, each as one <path> with the stroke and fill of
// its path style. The preview layer "[$]" and the original layer "[*]" are left
// out, and so is raster art.
//
// Coordinates: document y runs up, SVG y down; the picture is the original
// image's bounds (the raster named "[*]" in the layer "[*]") when the document
// has one, else the bounds of the exported art widened by half the widest
// stroke. One SVG unit is one point.
//
// What SVG cannot say as the host does: a variable-width profile is drawn at
// the profile's average width; the path style keeps no dash array, so dashed
// strokes are drawn solid; line joins are not stored, so every join is a miter
// join with the style's miter limit (at least 1).
#pragma once

#include <string>

#include "sdk/host_types.h"

namespace host {

class Document;

struct LineArtSvg {
    std::string text;
    int pathCount = 0;      // <path> elements written
    int skippedPaths = 0;   // paths left out for a coordinate or width that is not finite
    HostRect bounds{0, 0, 0, 0};  // the picture's document rectangle, y up
};

LineArtSvg BuildLineArtSvg(const Document& document);

// Writes BuildLineArtSvg's text to the file; false with "cannot write PATH"
// when the file cannot be written. `written` may be null.
bool WriteLineArtSvg(const Document& document, const std::string& path, LineArtSvg* written, std::string* error);

}  // namespace host
