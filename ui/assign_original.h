// "Assign as Original": makes the selected gray raster the document's original
// image, kept locked in the layer "[*]".
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

// Moves the first selected raster into the original layer (made when missing)
// as the original image, named "[*]" and locked; the layer is left not editable
// and the layer current before is current again. A raster that is not gray gets
// an alert and changes nothing. Answers the host's code of the step that ended
// the command, else 0.
HostErr AssignAsOriginal();

// Shows the string (in the interface language) directly followed by the number.
void ShowErrorWithCode(int32_t stringId, int32_t number);
