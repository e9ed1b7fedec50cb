// The wave a layer may have, as the Engrave Panel holds it: an amplitude from
// 0 to the line interval and a wave length of at least a tenth of it, both in
// millimetres. A wave token in a layer's name is held to the same range, so
// that what the panel shows is what the preview draws.
#pragma once

struct WaveRange {
    float largestAmplitude;
    float shortestLength;
};

// The range at the line interval, in millimetres.
WaveRange WaveRangeAt(double intervalMillimetres);
// The union of the ranges at every line interval a document may have: any
// wave the panel ever wrote lies within it.
WaveRange WidestWaveRange();
// Below 0 or not a number: 0 (no wave); above the largest: the largest.
float HeldWaveAmplitude(float amplitude, const WaveRange& range);
// Below the shortest or not a number: the shortest.
float HeldWaveLength(float length, const WaveRange& range);
