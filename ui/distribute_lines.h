// "Distribute Lines Evenly": the selected open path is a guide; every other
// path of its layer that crosses it exactly once is a line (a path in a
// plug-in art's edit group too; the art's result is no line). The lines are
// moved, each by a translation, so that their crossings divide the guide
// between the first and the last crossing into equal arc lengths; the first
// and the last line stay.
#pragma once

#include "sdk/host_types.h"

// 0 on success and when there is nothing to do (fewer than three lines);
// '!sel' when not exactly one path is selected, '!cls' for a closed guide,
// '!seg' for a guide of fewer than two anchors, '!art' when its layer cannot
// be found; else the first failing move's host code (earlier moves stay).
HostErr DistributeLinesEvenly();
