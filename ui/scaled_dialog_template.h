// A copy of a dialog template resource, with its font size scaled.
#pragma once

#include <cstdint>

#include "win32/windows.h"

// Finds, loads and locks the dialog resource and answers a copy of its bytes
// (malloc'ed; the caller frees it with std::free), or null when the resource
// cannot be found, loaded or locked. For a factor other than 1.0 and an
// extended template with a font, the font's point size is multiplied by the
// factor and rounded.
void* LoadScaledDialogTemplate(HMODULE module, int32_t dialogId, double fontFactor);
