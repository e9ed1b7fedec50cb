// AI Path Suite: the anchors of path art. Counts and indices are int16; an open
// path of n anchors has n - 1 cubic segments, a closed one n.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostPathSuite = "AI Path Suite";
constexpr int32_t kHostPathSuiteVersion = 12;

struct HostPathSuite {
    // 0: the anchor count.
    HostErr (*GetAnchorCount)(HostArt path, int16_t* count);
    // 1: sets the anchor count; lowering drops trailing anchors, raising adds anchors to be written.
    HostErr (*SetAnchorCount)(HostArt path, int16_t count);
    // 2: reads count anchors from first.
    HostErr (*GetAnchors)(HostArt path, int16_t first, int16_t count, HostSegment* anchors);
    // 3: writes count anchors from first; writing at the anchor count appends.
    HostErr (*SetAnchors)(HostArt path, int16_t first, int16_t count, const HostSegment* anchors);
    // 4: inserts count anchors before index.
    HostErr (*InsertAnchors)(HostArt path, int16_t index, int16_t count, const HostSegment* anchors);
    // 5: removes count anchors from first.
    HostErr (*DeleteAnchors)(HostArt path, int16_t first, int16_t count);
    // 6: the closed flag.
    HostErr (*GetClosed)(HostArt path, int32_t* closed);
    // 7: sets the closed flag.
    HostErr (*SetClosed)(HostArt path, int32_t closed);
    HostSlot reserved8_9[2];
    // 10: non-zero when the anchor is selected.
    HostErr (*GetAnchorSelected)(HostArt path, int16_t index, int16_t* selected);
    // 11: selects part of an anchor: 1 the anchor, 2 its in direction point, 3 its out direction point.
    HostErr (*SelectAnchorPart)(HostArt path, int16_t index, int16_t part);
    // 12: reverses the path's direction.
    HostErr (*ReversePath)(HostArt path);
    HostSlot reserved13_14[2];
    // 15: the path's length in points, measured with the flatness.
    HostErr (*GetPathLength)(HostArt path, double* length, double flatness);
    // 16: the cubic from anchor index to the next (to anchor 0 after the last of a closed path).
    HostErr (*GetSegmentBezier)(HostArt path, int16_t index, HostBezier* bezier);
    HostSlot reserved17;
    // 18: non-zero when the path or compound path is left out of drawing.
    HostErr (*GetExcluded)(HostArt art, int32_t* excluded);
    // 19: non-zero when the whole path is selected.
    HostErr (*GetFullySelected)(HostArt path, int32_t* selected);
    HostSlot reserved20_24[5];
    // 25: the segment and parameter at a fraction (0..1) of the path's length; options are 0.
    HostErr (*GetPositionAtFraction)(HostArt path, double fraction, int16_t* segment, double* t,
                                     int32_t optionA, int32_t optionB);
    // 26: the fraction (0..1) of the path's length up to a segment and parameter; options are 0.
    HostErr (*GetFractionAtPosition)(HostArt path, int16_t segment, double t, double* fraction,
                                     int32_t optionA, int32_t optionB);
};
HOST_SUITE_SLOT(HostPathSuite, GetAnchorCount, 0);
HOST_SUITE_SLOT(HostPathSuite, SetAnchorCount, 1);
HOST_SUITE_SLOT(HostPathSuite, GetAnchors, 2);
HOST_SUITE_SLOT(HostPathSuite, SetAnchors, 3);
HOST_SUITE_SLOT(HostPathSuite, InsertAnchors, 4);
HOST_SUITE_SLOT(HostPathSuite, DeleteAnchors, 5);
HOST_SUITE_SLOT(HostPathSuite, GetClosed, 6);
HOST_SUITE_SLOT(HostPathSuite, SetClosed, 7);
HOST_SUITE_SLOT(HostPathSuite, GetAnchorSelected, 10);
HOST_SUITE_SLOT(HostPathSuite, SelectAnchorPart, 11);
HOST_SUITE_SLOT(HostPathSuite, ReversePath, 12);
HOST_SUITE_SLOT(HostPathSuite, GetPathLength, 15);
HOST_SUITE_SLOT(HostPathSuite, GetSegmentBezier, 16);
HOST_SUITE_SLOT(HostPathSuite, GetExcluded, 18);
HOST_SUITE_SLOT(HostPathSuite, GetFullySelected, 19);
HOST_SUITE_SLOT(HostPathSuite, GetPositionAtFraction, 25);
HOST_SUITE_SLOT(HostPathSuite, GetFractionAtPosition, 26);
HOST_SUITE_SIZE(HostPathSuite, 27);
