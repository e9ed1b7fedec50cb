#include "host/model/handle_values.h"

namespace host {

namespace {
// Small values are left out so that a handle never looks like a count or a flag.
uint64_t gLastHandle = 0xFFF;
}  // namespace

uint64_t NewHandleValue() { return ++gLastHandle; }

uint64_t LastHandleValue() { return gLastHandle; }

void ReserveHandleValuesThrough(uint64_t last) {
    if (last > gLastHandle) gLastHandle = last;
}

}  // namespace host
