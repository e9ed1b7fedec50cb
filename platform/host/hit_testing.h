// What lies under a point of the document, as the host's hit test finds it
// for a tool: an anchor, one of the direction points of a selected path, or a
// point on a segment, within a tolerance.
#pragma once

#include "sdk/suites/hit_test_suite.h"

namespace host {

class Art;
class Document;

// Hit-tests the art's contents (null: every visible, editable layer, topmost
// first) at p, tolerance in document points. The topmost path hit answers;
// on it an anchor wins over a direction point and a direction point over a
// segment, the nearest of each kind. Inside plug-in art only the result
// group is searched and the plug-in art is reported, except when the art
// tested is a group inside plug-in art (its edit or result group), whose
// paths are reported themselves. False, and the record untouched, when
// nothing is hit.
bool HitTestArt(const Document& document, Art* art, HostPoint p, double tolerance, HostHitRecord& record);

}  // namespace host
