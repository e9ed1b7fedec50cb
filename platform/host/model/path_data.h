// Paths as data: anchors, the closed flag, the path style and the width
// profile. The style keeps the fields of the host's 376-byte path-style record
// that the plug-in reads and writes, each as it was written.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/model/art_memory.h"
#include "host/model/width_profile.h"
#include "sdk/host_types.h"

namespace host {

// An anchor with its two direction points; corner 1, smooth 0.
struct Anchor {
    HostPoint point{0, 0};
    HostPoint in{0, 0};
    HostPoint out{0, 0};
    int32_t corner = 0;
};

// A path's anchors, in the art store's memory.
using AnchorList = std::vector<Anchor, ArtAllocator<Anchor>>;

// Colour kinds of the path-style record: 0 gray (one component, 0 = no ink),
// 1 four-colour, 5 three-colour; others are kept as written.
constexpr int32_t kColorGray = 0;
constexpr int32_t kColorFour = 1;
constexpr int32_t kColorThree = 5;
constexpr size_t kColorComponents = 4;

struct Color {
    int32_t kind = kColorGray;
    std::array<double, kColorComponents> components{};
};

struct PathStyle {
    int32_t fillPaint = 0;
    int32_t strokePaint = 1;
    Color fillColor;
    Color strokeColor{kColorGray, {1.0, 0, 0, 0}};  // black
    double strokeWidth = 1.0;
    int16_t dashCount = 0;
    int32_t lineCap = 0;  // 0 butt, 1 round, 2 projecting
    double miterLimit = 4.0;
    int32_t evenOdd = 0;
};

struct PathData {
    AnchorList anchors;
    bool closed = false;
    PathStyle style;
    WidthProfile widthProfile;  // none: the uniform stroke width
    // Which anchors are selected when single anchors were chosen, valid while
    // the path is selected (host/suites/anchor_selection.h); empty: the path is
    // selected as a whole or not at all.
    std::vector<bool> anchorSelection;
};

// The style of new paths: no fill, a black stroke 1 point wide, butt caps.
inline PathStyle DefaultPathStyle() { return PathStyle{}; }

}  // namespace host
