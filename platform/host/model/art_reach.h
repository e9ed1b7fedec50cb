// Whether the user can reach art: the host selects no art that is hidden or
// locked, nor art inside hidden or locked art, a hidden layer or a locked one.
// Such art is never selected, not by a click on the group or layer holding it,
// and never reads as selected.
#pragma once

#include "host/model/art.h"

namespace host {

// "hidden" or "locked" when the art itself (or, for a layer's group art, its
// layer) is hidden or locked, hidden first; else null. Art holding it is not
// looked at.
const char* WhyOutOfReachItself(const Art& art);

// The same for the art or any art holding it, its layers included: null when
// the user can click the art.
const char* WhyOutOfReach(const Art& art);

}  // namespace host
