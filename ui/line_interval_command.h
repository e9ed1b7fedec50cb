// "Set Line Interval": the document's distance between engraved lines.
#pragma once

#include "sdk/host_types.h"

// Asks for the interval in "set stroke interval"; on OK stores it, held to
// 0.01 to 400 points, and renders the whole preview again. Answers the host's code of the store, else the
// preview update's result; 0 when the dialog is not answered with OK.
HostErr SetLineInterval();
