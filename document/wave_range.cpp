#include "document/wave_range.h"

#include <cmath>

WaveRange WaveRangeAt(double intervalMillimetres) {
    return {static_cast<float>(intervalMillimetres), static_cast<float>(intervalMillimetres * 0.1)};
}

float HeldWaveAmplitude(float amplitude, const WaveRange& range) {
    if (!(amplitude > 0.0f)) return 0.0f;
    return amplitude > range.largestAmplitude ? range.largestAmplitude : amplitude;
}

float HeldWaveLength(float length, const WaveRange& range) {
    return length >= range.shortestLength ? length : range.shortestLength;  // NaN too
}
