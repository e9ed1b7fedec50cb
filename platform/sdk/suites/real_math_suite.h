// AI Real Math Suite: arithmetic on doubles, points, rectangles and matrices.
// Functions without an out argument answer their value directly.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostRealMathSuite = "AI Real Math Suite";
constexpr int32_t kHostRealMathSuiteVersion = 5;

struct HostRealMathSuite {
    HostSlot reserved0_6[7];
    // 7: the sine of an angle in radians.
    double (*Sine)(double radians);
    // 8: the cosine of an angle in radians.
    double (*Cosine)(double radians);
    HostSlot reserved9_11[3];
    // 12: the square root.
    double (*SquareRoot)(double value);
    // 13: the length of the vector (x, y).
    double (*VectorLength)(double x, double y);
    HostSlot reserved14_19[6];
    // 20: the distance between two points.
    double (*PointDistance)(const HostPoint* a, const HostPoint* b);
    HostSlot reserved21;
    // 22: the point f a + (1 - f) b.
    HostErr (*MixPoints)(const HostPoint* a, const HostPoint* b, double f, HostPoint* result);
    HostSlot reserved23_24[2];
    // 25: non-zero when the rectangle is empty (right < left or top < bottom).
    int32_t (*IsRectEmpty)(const HostRect* rect);
    // 26: moves every side of the rectangle inward by dx and dy, in place; negative grows it.
    HostErr (*InsetRect)(HostRect* rect, double dx, double dy);
    HostSlot reserved27;
    // 28: the union of two rectangles, y up; result may be a or b.
    HostErr (*UnionRects)(const HostRect* a, const HostRect* b, HostRect* result);
    HostSlot reserved29;
    // 30: non-zero when the closed rectangles meet (touching counts).
    int32_t (*RectsOverlap)(const HostRect* a, const HostRect* b);
    HostSlot reserved31_39[9];
    // 40: makes the translation by (dx, dy).
    HostErr (*MakeTranslation)(HostMatrix* matrix, double dx, double dy);
    HostSlot reserved41_43[3];
    // 44: applies a scaling by (sx, sy) after the matrix, in place.
    HostErr (*ConcatScale)(HostMatrix* matrix, double sx, double sy);
};
HOST_SUITE_SLOT(HostRealMathSuite, Sine, 7);
HOST_SUITE_SLOT(HostRealMathSuite, Cosine, 8);
HOST_SUITE_SLOT(HostRealMathSuite, SquareRoot, 12);
HOST_SUITE_SLOT(HostRealMathSuite, VectorLength, 13);
HOST_SUITE_SLOT(HostRealMathSuite, PointDistance, 20);
HOST_SUITE_SLOT(HostRealMathSuite, MixPoints, 22);
HOST_SUITE_SLOT(HostRealMathSuite, IsRectEmpty, 25);
HOST_SUITE_SLOT(HostRealMathSuite, InsetRect, 26);
HOST_SUITE_SLOT(HostRealMathSuite, UnionRects, 28);
HOST_SUITE_SLOT(HostRealMathSuite, RectsOverlap, 30);
HOST_SUITE_SLOT(HostRealMathSuite, MakeTranslation, 40);
HOST_SUITE_SLOT(HostRealMathSuite, ConcatScale, 44);
HOST_SUITE_SIZE(HostRealMathSuite, 45);
