// AI Beautiful Strokes Suite: variable-width stroke profiles of paths.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostBeautifulStrokesSuite = "AI Beautiful Strokes Suite";
constexpr int32_t kHostBeautifulStrokesSuiteVersion = 3;

// Profile arrays come as Array Suite handles the caller releases; positions t run
// from 0 to 1, ascending.
struct HostBeautifulStrokesSuite {
    HostSlot reserved0_6[7];
    // 7: the art's stroke parameters (null when none), released by the caller; pass null for the rest.
    HostErr (*GetStrokeParams)(HostArt art, HostDictionary* params, void* extraA, void* extraB, void* extraC,
                               void* extraD);
    HostSlot reserved8_35[28];
    // 36: the symmetric profile: positions and relative total widths.
    HostErr (*GetSymmetricProfile)(HostDictionary params, HostArray* positions, HostArray* widths);
    HostSlot reserved37;
    // 38: the per-side profile; answers 0 with the three arrays, non-zero when the profile is symmetric.
    int32_t (*GetSidedProfile)(HostDictionary params, HostArray* positions, HostArray* leftWidths,
                               HostArray* rightWidths);
    HostSlot reserved39_41[3];
    // 42: the stroke widths per side, in points, at a fraction of the path's length; pass 0.0, 0 and nulls.
    HostErr (*GetWidthsAtFraction)(HostArt path, double fraction, double offset, int32_t options,
                                   double* leftWidth, double* rightWidth, void* extraA, void* extraB,
                                   void* extraC);
    // 43: adds a width point of equal sides at a position (0..1) with the total width; options are 0.
    HostErr (*AddWidthPoint)(HostArt path, double position, double totalWidth, int32_t options);
    // 44: adds a width point with a left and a right width at a position (0..1); options are 0.
    HostErr (*AddSidedWidthPoint)(HostArt path, double position, double leftWidth, double rightWidth,
                                  int32_t options);
};
HOST_SUITE_SLOT(HostBeautifulStrokesSuite, GetStrokeParams, 7);
HOST_SUITE_SLOT(HostBeautifulStrokesSuite, GetSymmetricProfile, 36);
HOST_SUITE_SLOT(HostBeautifulStrokesSuite, GetSidedProfile, 38);
HOST_SUITE_SLOT(HostBeautifulStrokesSuite, GetWidthsAtFraction, 42);
HOST_SUITE_SLOT(HostBeautifulStrokesSuite, AddWidthPoint, 43);
HOST_SUITE_SLOT(HostBeautifulStrokesSuite, AddSidedWidthPoint, 44);
HOST_SUITE_SIZE(HostBeautifulStrokesSuite, 45);
