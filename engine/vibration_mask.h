// The wave mask that makes engraved lines wobble: 512 x 512 bytes read once from
// the file "zigzag.raw" beside the module, sampled with wrap-around bilinear
// interpolation at a scale set by the layer's wave length.
#pragma once

#include <cstdint>

#include "sdk/host_types.h"

constexpr int32_t kVibrationMaskSide = 512;
constexpr int64_t kVibrationMaskBytes = int64_t{kVibrationMaskSide} * kVibrationMaskSide;
// The file's name, looked for in the module's folder.
constexpr const char kVibrationMaskFileName[] = "zigzag.raw";

struct VibrationMask {
    uint32_t m_loaded = 0;
    // Shift of the sampling position in mask units, set per stroke and dash group.
    double m_offsetX = 0;
    double m_offsetY = 0;
    // Row-major: byte (row, column) at row x 512 + column; 127.5 is the zero level.
    uint8_t* m_mask = nullptr;

    VibrationMask() = default;
    ~VibrationMask();
    VibrationMask(const VibrationMask&) = delete;
    VibrationMask& operator=(const VibrationMask&) = delete;

    // Loads "zigzag.raw" from the module's folder: 0 (loaded, now or before), 506
    // (no such file, or the module's folder is unknown), 507 (the file is shorter
    // than 262,144 bytes), 'Memo' (no memory). A failed load leaves the mask not
    // loaded and without a block; the next call tries again.
    HostErr Load();
    // The same from the file at `path` (Windows or Linux separators).
    HostErr LoadFile(const char* path);

    // The wobble at document point (x, y) for a wave length in millimetres, in
    // [-0.5, 0.5]. One mask period spans 51.2 wave lengths. 0 (no wobble) while the
    // mask is not loaded and where the position is not a finite number.
    double Sample(double x, double y, double waveLength) const;
    // The same with the phase given (offsets in mask units, as m_offsetX/Y).
    double SampleAtPhase(double x, double y, double waveLength, double offsetX, double offsetY) const;
};
