#include "document/wave_range.h"

#include <cmath>

#include "document/line_interval.h"

WaveRange WaveRangeAt(double intervalMillimetres) {
    return {static_cast<float>(intervalMillimetres), static_cast<float>(intervalMillimetres * 0.1)};
}

// The panel's range grows with the interval; the millimetres are reckoned as
// the panel reckons them, so that its bounds lie within this range exactly.
WaveRange WidestWaveRange() {
    const WaveRange widest = WaveRangeAt(kMaxStrokeInterval * kMillimetresPerPoint);
    const WaveRange finest = WaveRangeAt(kMinStrokeInterval * kMillimetresPerPoint);
    return {widest.largestAmplitude, finest.shortestLength};
}

float HeldWaveAmplitude(float amplitude, const WaveRange& range) {
    if (!(amplitude > 0.0f)) return 0.0f;
    return amplitude > range.largestAmplitude ? range.largestAmplitude : amplitude;
}

float HeldWaveLength(float length, const WaveRange& range) {
    return length >= range.shortestLength ? length : range.shortestLength;  // NaN too
}
