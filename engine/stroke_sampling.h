// Flattening of the host's cubic segments into the points the line renderers
// draw between: pixel polylines for the black/white ribbons, stroke samples in
// document points (with the wave displacement and image factor of each) for
// variable-width strokes; the subdivision test they share, and the quick test
// of whether a path comes near the pixels being rendered.
//
// Both flatteners subdivide on the engine's m_bezierStack, emptied first and
// never shrunk; arrays grow to 4, then double, and throw std::bad_alloc when
// they cannot. Subdivision stops at kMaxFlattenDepth halvings and a segment
// adds at most kMaxPointsPerSegment stepped points (then only piece ends), so
// that a segment of huge or absurd coordinates costs bounded work.
#pragma once

#include <cstdint>

#include "engine/stroke_samples.h"
#include "geometry/bezier.h"
#include "geometry/matrix.h"
#include "geometry/rect.h"
#include "sdk/host_types.h"

struct HalftoneEngine;
struct VibrationMask;

constexpr int32_t kMaxFlattenDepth = 16;
constexpr int32_t kMaxPointsPerSegment = 1 << 18;

// 1 when the piece must be cut in half, 0 when flat enough. A piece is long
// when its chord is longer than tol and than sqrt(0.1). With skip set only a
// long piece is cut, and only when longOnly is set; otherwise a long piece, or
// one whose control polygon turns back or bends by more than about 5.7 degrees
// at a handle, is cut.
int32_t NeedsFlattenSplit(const Bezier& b, double tol, int32_t skip, int32_t longOnly);

// Appends the points of B (pixels) after the array's last point, which must be
// B's start: a curved B is cut until its pieces are within a pixel of their
// chords, each piece is stepped at StepCount(piece, tol) points, and a point
// closer than 0.1 tol to the last one is dropped. A straight B is never cut.
void FlattenBezierPoints(HalftoneEngine& engine, const Bezier& b, double tol, PolylinePointArray& out);

// What making stroke samples reads besides the segments, taken from the engine
// when a range is read, so that the samples can be made away from it (after the
// walk, in parallel). The level map and the mask are only pointed at.
struct StrokeSamplingSetup {
    double tol = 0;        // two pixels, in points
    int32_t longOnly = 0;  // the stroke varies along its length: straight segments are cut too
    float waveAmplitude = 0, waveLength = 0;  // the layer's, millimetres
    int32_t levelNodeCount = 0;
    const double* levelMap = nullptr;  // 256 levels, read when levelNodeCount > 0
    const VibrationMask* mask = nullptr;
    double maskOffsetX = 0, maskOffsetY = 0;  // the wave's phase of the path
};
StrokeSamplingSetup StrokeSamplingSetupOf(const HalftoneEngine& engine);
// Whether the samples' directions need the host's lengths.
inline bool SamplesWave(const StrokeSamplingSetup& setup) { return setup.waveAmplitude != 0; }

// Making samples in three steps, of which only the second calls the host:
// 1. FlattenSamplePositions appends the undisplaced samples of B (a start
//    sample when the array is empty, then one per flat piece at its end) and,
//    when the layer waves, each one's direction; `stack` holds
//    kMaxFlattenDepth + 2 pieces. The directions array keeps the samples' count.
// 2. ReadDirectionLengths asks the host for the length of every direction from
//    index `from` on: on the host's thread only.
// 3. FinishSamples moves samples from..count - 1 sideways by the wave, measures
//    their chord and displaced lengths and sets their image factors.
void FlattenSamplePositions(const StrokeSamplingSetup& setup, const Bezier& b, Bezier* stack, StrokeSampleArray& out,
                            SampleDirectionArray& directions);
void ReadDirectionLengths(SampleDirectionArray& directions, int32_t from);
void FinishSamples(const StrokeSamplingSetup& setup, const SampleDirectionArray& directions, int32_t from,
                   StrokeSampleArray& out);

// Appends the samples of B (document points) to the array: a start sample when
// the array is empty, then one per flat piece at its end, pieces no longer than
// two pixels when the stroke varies along its length (the layer's wave or level
// profile, or a width profile with points inside the path). Samples are moved sideways by the layer's wave and carry the level-
// mapped darkness of the original image when the layer has a level profile.
// The three steps above, at once.
void FlattenBezierSamples(HalftoneEngine& engine, const Bezier& b, StrokeSampleArray& out);

// Replaces the array's contents with the pixel polyline of the path from
// position `from` to position `to` (segment index + t; -1 the path's end), in
// that order, with arc lengths in pixels. 0; the host's code of a failed read
// (the array then holds what was gathered); kErrBadSegment for a position that
// is not a number or names a segment beyond the 16-bit range (array empty).
HostErr FlattenPathRange(HalftoneEngine& engine, HostArt path, double from, double to, double tol,
                         PolylinePointArray& out);

// 1 when the control box of some segment of the path, through M, overlaps R
// (edges included); 0 when none does, for a path without segments, and when
// the path cannot be read.
int32_t PathTouchesRect(HostArt path, const Matrix& M, const IntRect& R);
// The same test for one segment already through M.
bool ControlBoxTouchesRect(const Bezier& b, const IntRect& R);
