// The plug-in's own result codes. Host codes pass through unchanged.
#pragma once

#include "sdk/host_types.h"

constexpr HostErr kErrNotHandled = HostFourCC('!', 'M', 'S', 'G');   // message not handled
constexpr HostErr kErrNoMemory = HostFourCC('!', 'M', 'E', 'M');     // no memory for an object
constexpr HostErr kErrCant = HostFourCC('C', 'A', 'N', 'T');         // unexpected exception
constexpr HostErr kErrPurgeRefused = HostFourCC('p', 'F', 'l', 's'); // purge refused
constexpr HostErr kErrAlignedAlloc = HostFourCC('M', 'E', 'M', 'O'); // aligned allocation failed
constexpr HostErr kErrBlockAlloc = HostFourCC('M', 'e', 'm', 'o');   // block allocation failed
constexpr HostErr kErrNoNumber = HostFourCC('!', 'n', 'u', 'm');
constexpr HostErr kErrNoSelection = HostFourCC('!', 's', 'e', 'l');
constexpr HostErr kErrNotClosed = HostFourCC('!', 'c', 'l', 's');
constexpr HostErr kErrBadSegment = HostFourCC('!', 's', 'e', 'g');
constexpr HostErr kErrBadArt = HostFourCC('!', 'a', 'r', 't');
constexpr HostErr kErrSegmentCount = HostFourCC('s', 'e', 'g', 'c');
constexpr HostErr kErrResource = HostFourCC('r', 's', 'r', 'c');
constexpr HostErr kErrList = HostFourCC('l', 'i', 's', 't');
constexpr HostErr kErrVoid = HostFourCC('v', 'o', 'i', 'd');
// No basic suite arrived with the message.
constexpr HostErr kErrNoBasicSuite = HostFourCC('!', 'B', 'a', 's');
// A plug-in group whose update is not part of this build.
constexpr HostErr kErrEffectNotBuilt = HostFourCC('!', 'F', 'x', 'B');

// Numbered errors shared with the string table's error texts.
constexpr HostErr kErrImageNotUpright = 504;   // original image rotated, skewed or scaled unequally
constexpr HostErr kErrMaskMissing = 506;       // vibration mask file missing
constexpr HostErr kErrMaskShort = 507;         // vibration mask file short
constexpr HostErr kErrNoAvx2 = 518;            // processor without AVX2
constexpr HostErr kErrPreviewTooLarge = 520;   // the working grid or the solver would take more memory than the preview may
