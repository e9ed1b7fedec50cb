// The images a plug-in module carries for the host (panel icons, cursors): the
// module's id-to-file table and the PNG files it names.
#pragma once

#include <cstdint>
#include <string>

namespace host {

// The file name the module's table gives the image id, when the module carries
// that file as a PNG; false with the reason otherwise (no table, a damaged
// table, an id without a row, a missing or non-PNG file).
bool ResolveModuleImage(void* instance, int32_t imageId, std::string* file, std::string* problem);

}  // namespace host
