// Points, arcs and positions between the samples of a dashed path. A place is
// sample i with a fraction f towards sample i + 1; a fraction of 0 reads sample
// i alone, so the last sample is a place too.
#pragma once

#include <algorithm>
#include <cmath>

#include "effects/dash_plugin_group.h"

inline double SamplePosition(const DashSample& s) { return s.segment + s.t; }

// (1 - f) a + f b of the field at i and i + 1.
template <class Field>
double MixSamples(const DashSampleArray& samples, int32_t i, double f, Field field) {
    const double a = field(samples[i]);
    if (f == 0 || i + 1 >= samples.count) return a;
    return (1 - f) * a + f * field(samples[i + 1]);
}

inline double ArcAt(const DashSampleArray& s, int32_t i, double f) {
    return MixSamples(s, i, f, [](const DashSample& x) { return x.arc; });
}
inline double PositionAt(const DashSampleArray& s, int32_t i, double f) {
    return MixSamples(s, i, f, [](const DashSample& x) { return SamplePosition(x); });
}
inline Vec2 PointAtSample(const DashSampleArray& s, int32_t i, double f) {
    return Vec2{MixSamples(s, i, f, [](const DashSample& x) { return x.x; }),
                MixSamples(s, i, f, [](const DashSample& x) { return x.y; })};
}

// The fraction of v between a and b, held in [0, 1]; 0 when a and b coincide.
inline double FractionBetween(double a, double b, double v) {
    if (!(b > a)) return 0;
    return std::clamp((v - a) / (b - a), 0.0, 1.0);
}

// Puts a sample at position c (a divider crossing) among samples first..last:
// the first sample l from `first` on whose position is not below c (the last
// sample when none is) and the one before it frame c. The crossing sample
// replaces l when the sample before is solid, or when l is dashed and c lies
// nearer to it; else it replaces l - 1. Answers the replaced index.
inline int32_t SplitAtPosition(DashSampleArray& s, int32_t first, int32_t last, double c) {
    int32_t l = first;
    while (l < last && SamplePosition(s[l]) < c) ++l;
    const DashSample& before = s[l - 1];
    const DashSample& at = s[l];
    const double m = FractionBetween(SamplePosition(before), SamplePosition(at), c);
    DashSample crossing{};
    crossing.x = (1 - m) * before.x + m * at.x;
    crossing.y = (1 - m) * before.y + m * at.y;
    crossing.value = (1 - m) * before.value + m * at.value;
    crossing.arc = (1 - m) * before.arc + m * at.arc;
    crossing.segment = static_cast<int32_t>(std::floor(c));
    crossing.t = c - crossing.segment;
    crossing.state = kDashDashed;
    if (before.state == kDashSolid || (at.state == kDashDashed && m > 0.5)) {
        s[l] = crossing;
        return l;
    }
    s[l - 1] = crossing;
    return l - 1;
}
