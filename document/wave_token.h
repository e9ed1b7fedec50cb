// The wave token in the name of a layer's group art: "[~", wave length, ",",
// wave amplitude, "~]", both in millimetres. It gives a layer its vibration
// when the layer stores none.
#pragma once

#include <cstdint>

class HostString;

// The number in count units of the string from pos, after leading blanks and
// tabs, read by the host's default number format; 0 when there is none.
double ParseNumberInString(const HostString& string, int32_t pos, int32_t count);

// Sets the wave length and amplitude from the first token of the name and
// answers true; leaves both as they were when the name holds no whole token.
bool ApplyWaveToken(const HostString& name, float& waveLength, float& waveAmplitude);
