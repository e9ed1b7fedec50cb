// Transforming every leaf of an art tree.
#include "geometry/art_geometry.h"
#include "geometry/host_records.h"
#include "shell/suites.h"

namespace {

// Depth first in child order: each group or compound path is finished before the walk reaches its
// next sibling. The first failing call ends the whole walk, and leaves visited before it stay
// transformed.
HostErr TransformChildren(HostArt container, const HostMatrix& matrix) {
    HostArt child = nullptr;
    if (HostErr err = suites::Art->GetArtFirstChild(container, &child)) return err;
    while (child) {
        int16_t type = 0;
        if (HostErr err = suites::Art->GetArtType(child, &type)) return err;
        // Containers are entered rather than transformed whole, so only their leaves reach the
        // host's transform.
        const HostErr err = type == kHostArtGroup || type == kHostArtCompoundPath
                                ? TransformChildren(child, matrix)
                                : suites::TransformArt->TransformArt(child, &matrix, 1.0, 1);
        if (err) return err;
        HostArt next = nullptr;
        if (HostErr siblingErr = suites::Art->GetArtSibling(child, &next)) return siblingErr;
        child = next;
    }
    return 0;
}

}  // namespace

// The matrix becomes a host record once here and is then shared by reference through every level
// of the walk.
HostErr TransformArtTree(HostArt container, const Matrix& matrix) {
    return TransformChildren(container, ToHost(matrix));
}
