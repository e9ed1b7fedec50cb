// Values of the opaque handles the document hands out for art and layers. A
// value is never handed out twice in a process, so a disposed or stale handle
// can always be told from a live one.
#pragma once

#include <cstdint>

namespace host {

// A new handle value, larger than every value handed out before.
uint64_t NewHandleValue();
// The largest value handed out so far.
uint64_t LastHandleValue();
// Makes every later value larger than `last`. Documents store the largest value
// of the run that saved them, so handles kept inside a document (link partners)
// never name an art of the run that opens it.
void ReserveHandleValuesThrough(uint64_t last);

}  // namespace host
