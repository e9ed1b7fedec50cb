// The document fixture with the tables of the suites that answer geometry:
// paths, path styles, real math, cubic segments, transforms and layers.
#pragma once

#include <vector>

#include "document_fixture.h"
#include "host/model/path_data.h"

namespace host_tests {

// All three points of the segment are (x, y), so its direction points sit on the anchor and the
// segments meeting it run straight; only `corner` varies, and it is 1 unless given.
inline HostSegment Segment(double x, double y, int32_t corner = 1) {
    return HostSegment{{x, y}, {x, y}, {x, y}, corner};
}

class GeometrySuitesTest : public DocumentTest {
protected:
    // Each suite's table is acquired from the host by name and version before any test body runs.
    // Tests call through these pointers without checking them again.
    GeometrySuitesTest() {
        paths = AcquireTable<HostPathSuite>(host, kHostPathSuite, kHostPathSuiteVersion);
        styles = AcquireTable<HostPathStyleSuite>(host, kHostPathStyleSuite, kHostPathStyleSuiteVersion);
        math = AcquireTable<HostRealMathSuite>(host, kHostRealMathSuite, kHostRealMathSuiteVersion);
        beziers = AcquireTable<HostRealBezierSuite>(host, kHostRealBezierSuite, kHostRealBezierSuiteVersion);
        transforms = AcquireTable<HostTransformArtSuite>(host, kHostTransformArtSuite, kHostTransformArtSuiteVersion);
        layers = AcquireTable<HostLayerSuite>(host, kHostLayerSuite, kHostLayerSuiteVersion);
    }

    // A path in layer 0 with the anchors.
    HostArt MakePathWith(host::AnchorList anchors, bool closed = false) {
        // The anchors and the closed flag are written straight into the model's path after
        // MakePath, with no suite call involved.
        const HostArt path = MakePath(LayerGroup(0));
        Model(path).Path()->anchors = std::move(anchors);
        Model(path).Path()->closed = closed;
        return path;
    }
    // A reference into the live model, so it shows what the suites did to the path since, and it
    // is valid only while the path exists.
    const host::AnchorList& Anchors(HostArt path) { return Model(path).Path()->anchors; }

    const HostPathSuite* paths = nullptr;
    const HostPathStyleSuite* styles = nullptr;
    const HostRealMathSuite* math = nullptr;
    const HostRealBezierSuite* beziers = nullptr;
    const HostTransformArtSuite* transforms = nullptr;
    const HostLayerSuite* layers = nullptr;
};

}  // namespace host_tests
