// Script actions on the engraving preview.
#pragma once

#include <string>

namespace host {

struct ScriptContext;

// Writes the gray raster named "[$]" of the open document to `path` as a PNG.
// False with a message when there is no document, no such raster, or the file
// cannot be written.
bool WritePreviewPngAction(ScriptContext& context, const std::string& path, std::string* error);

}  // namespace host
