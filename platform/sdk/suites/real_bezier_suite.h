// AI Real Bezier Suite: measures and cuts cubic segments.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostRealBezierSuite = "AI Real Bezier Suite";
constexpr int32_t kHostRealBezierSuiteVersion = 4;

struct HostRealBezierSuite {
    HostSlot reserved0_2[3];
    // 3: the point at t.
    HostErr (*PointAt)(const HostBezier* bezier, double t, HostPoint* point);
    HostSlot reserved4_5[2];
    // 6: splits the segment at t into the parts before and after.
    HostErr (*Split)(const HostBezier* bezier, double t, HostBezier* left, HostBezier* right);
    HostSlot reserved7;
    // 8: the arc length, answered directly.
    double (*Length)(const HostBezier* bezier, double flatness);
    // 9: the point and the (unnormalised) tangent at t.
    HostErr (*PointAndTangentAt)(const HostBezier* bezier, double t, HostPoint* point, HostPoint* tangent);
    HostSlot reserved10;
    // 11: the t in [0, 1] at which the arc length from the start is length; total is the whole length.
    HostErr (*ParameterAtLength)(const HostBezier* bezier, double length, double total, double flatness,
                                 double* t);
};
HOST_SUITE_SLOT(HostRealBezierSuite, PointAt, 3);
HOST_SUITE_SLOT(HostRealBezierSuite, Split, 6);
HOST_SUITE_SLOT(HostRealBezierSuite, Length, 8);
HOST_SUITE_SLOT(HostRealBezierSuite, PointAndTangentAt, 9);
HOST_SUITE_SLOT(HostRealBezierSuite, ParameterAtLength, 11);
HOST_SUITE_SIZE(HostRealBezierSuite, 12);
