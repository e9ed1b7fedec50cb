// "Stipple" > "New": the first selected path or compound path becomes the
// source of a new stipple art.
#pragma once

#include "sdk/host_types.h"

// Reads the line interval into the new art's data; with a selected path or
// compound path, makes the stipple art around the first of them
// (StipplePluginGroup::MakeStippleArt) and answers its result; otherwise, or
// when that one lies inside stream line or stipple art (said in an alert),
// answers 0 and changes nothing.
HostErr NewStippleArt();
