// The length "Extend or Shorten Lines" extends lines by: kept for the life of
// the loaded module, 1.0 point when it is loaded.
#pragma once

// The last accepted length, in points.
double ExtensionLength();
// Asks for the length in "extend length", offering the last accepted one; on
// OK keeps the new length and answers true.
bool AskExtensionLength();
