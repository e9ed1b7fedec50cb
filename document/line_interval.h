// The document's line interval: the distance between engraved lines, in
// points, kept as the real entry "StrokeInterval" of the document dictionary.
#pragma once

#include "sdk/host_types.h"

inline constexpr char kStrokeIntervalKey[] = "StrokeInterval";
// The interval of a document that stores none.
constexpr double kDefaultStrokeInterval = 1.0;
// Millimetres in a point.
inline constexpr double kMillimetresPerPoint = 0.35277777778;
// The range the "Set Line Interval" dialog accepts, in points.
constexpr double kMinStrokeInterval = 0.01;
constexpr double kMaxStrokeInterval = 400.0;

// Whether a stored interval is one the dialog could have set: finite, within
// kMinStrokeInterval .. kMaxStrokeInterval.
bool IsValidStrokeInterval(double interval);

// The stored interval; the default 1.0 when the document dictionary or the
// entry cannot be read, or the stored value is not a valid interval (NaN,
// infinite, 0, negative, out of the dialog's range). The entry is left as it
// is stored.
void ReadStrokeInterval(double& interval);
// Stores the interval; answers the host's code.
HostErr WriteStrokeInterval(double interval);
// The interval ReadStrokeInterval gives, in millimetres: the unit of the
// layers' dash and wave settings.
double LineIntervalMillimetres();
