// The step counts of a spiro blend: the plug-in data "BlendSteps", one count
// per rail segment, float32 values when the art's dictionary holds a non-zero
// integer "version", else (older art) int16 values.
#pragma once

#include <cstdint>

#include "document/dyn_array.h"
#include "sdk/host_types.h"

// The counts the blend uses where none is stored, and the range every count is
// held in when the blend is drawn (the range the "change steps" dialog takes).
inline constexpr float kDefaultBlendSteps = 10.0f;
inline constexpr float kMinBlendSteps = 1.0f;
inline constexpr float kMaxBlendSteps = 400.0f;

// The count held in 1 .. 400; a count that is not a number gives the default.
float BoundedBlendSteps(float steps);

// Empties steps, then refills them from the art's data. The array is empty
// after any failure, so a failed read never leaves another blend's counts.
HostErr ReadBlendSteps(HostArt art, FloatArray& steps);
// Writes the counts as float32 data and sets "version" to 1.
HostErr WriteBlendSteps(HostArt art, const FloatArray& steps);

// Inserts value before index (0 .. count).
void InsertBlendStep(FloatArray& steps, int32_t index, float value);
// Removes entry index (0 .. count - 1).
void RemoveBlendStep(FloatArray& steps, int32_t index);
