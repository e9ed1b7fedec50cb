// Arrays of reals the host hands out (AI Array Suite): the width profiles of
// the AI Beautiful Strokes Suite come as such arrays, which the caller releases.
#pragma once

#include <cstddef>
#include <vector>

#include "sdk/host_types.h"

namespace host {

// A new array holding the values; null when out of memory.
HostArray MakeRealArray(std::vector<double> values);
// Releases an array; false for one that is not alive.
bool ReleaseRealArray(HostArray array);
// The number of arrays handed out and not yet released.
size_t LiveArrays();

}  // namespace host
