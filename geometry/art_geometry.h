// Geometry and walks of art trees read through the host: bounds of a container's
// children, visits of an art's children and of the document's layers, and
// transforming every leaf of a tree.
//
// Every operation works on the host's thread, inside the message being handled,
// with the suites held (shell/suites.h).
#pragma once

#include <functional>

#include "geometry/matrix.h"
#include "geometry/rect.h"
#include "sdk/host_types.h"

// Bounds of the container's children, through the matrix when one is given:
// paths by GetPathBounds, groups and compound paths by their own children, any
// other art by the host's bounds. Children without bounds are skipped; with none
// at all the answer is kNoBounds. The walk stops quietly at the first failing
// host call and keeps what it gathered.
void GetArtBounds(HostArt container, Rect& out, const Matrix* matrix);

// Visits the art's children, first to last when forward, else last to first.
// The following child is fetched before each visit, so the visitor may move or
// dispose of the child it gets; children added during the walk are not visited.
// The visitor answers true to go on. Answers the visitor's last answer, true when
// the art has no children. An empty visitor throws std::bad_function_call.
using ChildArtVisitor = std::function<bool(HostArt&)>;
bool ForEachChildArt(bool forward, HostArt art, const ChildArtVisitor& visitor);

// Visits the top-level layers, index 0 first when forward, else the last first;
// a false answer stops the walk. Answers 0, or the code of the failing layer
// call. An empty visitor throws std::bad_function_call.
using LayerVisitor = std::function<bool(HostLayer&)>;
HostErr ForEachLayer(bool forward, const LayerVisitor& visitor);

// Transforms every leaf below the container (groups and compound paths are
// entered, any other art is transformed whole, line scale 1.0, flags 1).
// Answers the first failing host code, else 0.
HostErr TransformArtTree(HostArt container, const Matrix& matrix);
