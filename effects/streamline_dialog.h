// The dialogs of the streamline effect: "streamline" (16185, English 17185)
// with the interval, rotation, amplitude, wave length and "Long Lines", whose
// OK and Preview (1001) apply the values to the art being edited, or make
// that art from the selection first; and "scale streamline" (16187, English
// 17187) with a percentage.
#pragma once

#include <cstdint>

#include "effects/streamline_params.h"
#include "sdk/host_types.h"
#include "win32/windows.h"

class ArtMatcher;

inline constexpr int32_t kStreamlineIntervalEdit = 4;
inline constexpr int32_t kStreamlineRotationEdit = 6;
inline constexpr int32_t kStreamlineAmplitudeEdit = 8;
inline constexpr int32_t kStreamlineWaveLengthEdit = 10;
inline constexpr int32_t kStreamlineLongLinesCheck = 11;
// The note under the values: the finest interval the guides' size allows,
// when that is finer than the dialog's own minimum; empty otherwise.
inline constexpr int32_t kStreamlineIntervalNote = 12;
inline constexpr int32_t kStreamlinePreviewButton = 1001;
inline constexpr int32_t kScaleStreamlineEdit = 4;

// The values "New" offers: {1.0, 0, 10, 0, 1, 0}, the interval taken from
// "StrokeInterval" by every "New".
extern StreamlineParams gNewStreamlineParams;
// The art the open dialog's OK and Preview act on; null while "New" has not
// made it yet.
extern HostArt gStreamlineArt;
// The paths "New" makes its art from, while its dialog runs.
extern const ArtMatcher* gStreamlineSelection;

// Init procedure of "streamline": the dialog's user data is a StreamlineParams.
// The interval edit takes 0.1 to 10 points, widened to hold the interval
// shown; its lower end is raised to the finest interval the guides' size
// allows (the memory bound of effects/streamline_memory.h), which the note
// then says.
void StreamlineDialogInit(HWND dialog);
// Notify procedure of its OK and Preview.
void StreamlineDialogApply(HWND control, int32_t code);
// What StreamlineDialogApply does with the values: write them into
// gStreamlineArt when any differs from those the art is drawn with
// (ReadDrawnStreamlineParams), or make the art from gStreamlineSelection
// first; then the host updates the art and redraws. Answers the first failure.
HostErr ApplyStreamlineValues(const StreamlineParams& values);

// Init procedure of "scale streamline": the user data is a double, the
// percentage, stored back by OK.
void ScaleStreamlineDialogInit(HWND dialog);
