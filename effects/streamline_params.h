// The plug-in data of a streamline art: line interval, rotation, vibration and
// the "Long Lines" flag, 40 bytes little-endian.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

struct StreamlineParams {
    double interval;     // 0: distance between neighbouring lines, points
    double rotation;     // 8: degrees the lines turn away from the guides
    double waveLength;   // 16: wave-length argument of the vibration mask sampler
    double amplitude;    // 24: vibration strength in degrees (only > 0 has an effect)
    int32_t longLines;   // 32: "Long Lines": stored, shown and compared only
    int32_t reserved;    // 36: 0 from new art and the dialog
};
static_assert(sizeof(StreamlineParams) == 40);

// What readers start from before copying the stored bytes over it.
inline constexpr StreamlineParams kDefaultStreamlineParams{1.0, 0.0, 10.0, 0.0, 1, 0};

// True when the five fields the dialog shows are equal (reserved not compared).
bool SameStreamlineValues(const StreamlineParams& a, const StreamlineParams& b);

// The art's parameters: the defaults with min(stored size, 40) stored bytes
// copied over them; storedSize gets the size the art stores. Answers 0 or the
// host's code of the size query or the read (params then hold the defaults).
HostErr ReadStreamlineParams(HostArt art, StreamlineParams& params, int32_t& storedSize);
// The art's parameters as the update draws them: read as above, with the
// document's line interval when the art stores no data, and the interval held
// usable (UsableStreamlineInterval, the document's for one of 0, below 0 or
// not finite). Answers as ReadStreamlineParams.
HostErr ReadDrawnStreamlineParams(HostArt art, StreamlineParams& params);
// Whether the update draws the art at the document's line interval: it stores
// no data, or an interval that is 0, below 0 or not finite.
bool DrawsAtDocumentInterval(HostArt art);
// Sets the data size to 40, then writes the 40 bytes; the first failure is answered.
HostErr WriteStreamlineParams(HostArt art, const StreamlineParams& params);

// The interval the generator can work with: the stored one when it is a finite
// number of at least kMinStreamlineInterval points, kMinStreamlineInterval for
// a smaller positive one, else the fallback (a zero, negative or NaN interval
// would divide by zero or give no grid).
inline constexpr double kMinStreamlineInterval = 0.01;
double UsableStreamlineInterval(double interval, double fallback);
