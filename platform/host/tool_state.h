// The host's tools and what goes with them: the tools plug-ins added, the
// cursor and modifier keys of the tool message being sent, hit-test results
// handed out to plug-ins, and the annotation area plug-ins invalidated with
// what they drew into it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/handle_table.h"
#include "sdk/host_types.h"
#include "sdk/suites/draw_art_suite.h"
#include "sdk/suites/hit_test_suite.h"

namespace host {

struct ToolRecord {
    HostPluginRef plugin = nullptr;
    std::string name;
    int32_t options = 0;
    int order = 0;
};

// One highlight drawn by AI Draw Art Suite function 4.
struct ArtHighlight {
    HostArt art = nullptr;
    HostColor16 color{0, 0, 0};
    double width = 0;
};

struct ToolState {
    HandleTable<ToolRecord> tools;
    // Hits handed out by AI Hit Test Suite function 0 and not yet released.
    HandleTable<HostHitRecord> hits;
    // View pixel rectangles invalidated (AI Annotator Suite function 7) since
    // the annotations were last drawn, and how many were invalidated in all.
    std::vector<HostRect> invalidated;
    int invalidations = 0;
    // Annotations are being drawn ("AI Annotation"/"AI Draw"); what the last
    // drawing highlighted.
    bool drawing = false;
    std::vector<ArtHighlight> highlights;
    // How far from an anchor, a direction point or a segment a click still
    // hits it, in view pixels.
    double hitTolerancePixels = 3.0;
};

}  // namespace host
