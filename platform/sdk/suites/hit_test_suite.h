// AI Hit Test Suite.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostHitTestSuite = "AI Hit Test Suite";
constexpr int32_t kHostHitTestSuiteVersion = 7;

// What part of a path a hit lies on.
enum HostHitPart : int16_t {
    kHostHitAnchor = 0,
    kHostHitOutHandle = 1,  // the anchor's out direction point
    kHostHitInHandle = 2,   // the anchor's in direction point
    kHostHitSegment = 3,
};

// What a hit test found.
struct HostHitRecord {
    int32_t where;      // 0 on an anchor, 1 inside a segment
    int16_t part;       // HostHitPart
    int16_t segment;    // the anchor hit; for a segment, the anchor at its end
    HostArt art;        // null when nothing was hit
    double t;           // parameter on the hit segment
};
static_assert(offsetof(HostHitRecord, part) == 4);
static_assert(offsetof(HostHitRecord, segment) == 6);
static_assert(offsetof(HostHitRecord, art) == 8);
static_assert(offsetof(HostHitRecord, t) == 16);
static_assert(sizeof(HostHitRecord) == 24);

struct HostHitTestSuite {
    // 0: hit-tests the art (null: the whole document) at a document point; options are 0.
    HostErr (*HitTest)(HostArt art, const HostPoint* point, int32_t options, HostHit* hit);
    HostSlot reserved1_2[2];
    // 3: releases a hit.
    HostErr (*ReleaseHit)(HostHit hit);
    // 4: what the hit found.
    HostErr (*GetHitRecord)(HostHit hit, HostHitRecord* record);
};
HOST_SUITE_SLOT(HostHitTestSuite, HitTest, 0);
HOST_SUITE_SLOT(HostHitTestSuite, ReleaseHit, 3);
HOST_SUITE_SLOT(HostHitTestSuite, GetHitRecord, 4);
HOST_SUITE_SIZE(HostHitTestSuite, 5);
