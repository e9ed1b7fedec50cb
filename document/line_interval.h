// The document's line interval: the distance between engraved lines, in
// points, kept as the real entry "StrokeInterval" of the document dictionary.
#pragma once

#include "sdk/host_types.h"

inline constexpr char kStrokeIntervalKey[] = "StrokeInterval";
// The interval of a document that stores none.
constexpr double kDefaultStrokeInterval = 1.0;

// The stored interval, taken as stored; 1.0 when the document dictionary or
// the entry cannot be read.
void ReadStrokeInterval(double& interval);
// Stores the interval; answers the host's code.
HostErr WriteStrokeInterval(double interval);
