/*
 * Loads the 512 x 512 wave mask from the module's folder into one aligned block and samples it. A
 * document point is scaled into mask units, its whole column and row are wrapped into the mask,
 * and four neighbouring bytes are blended by the fractional parts. Load builds the path and passes
 * it to LoadFile; both return 0 at once while m_loaded is set. Sample only supplies the stored
 * offsets to SampleAtPhase.
 */
#include "engine/vibration_mask.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "geometry/aligned_block.h"
#include "shell/plugin_globals.h"
#include "shell/result_codes.h"
#include "win32/crt.h"
#include "win32/windows.h"

namespace {

constexpr DWORD kPathSize = 300;
constexpr double kPointsPerMillimetre = 2.83464566929;  // 72 / 25.4
constexpr double kZeroLevel = 127.5;

// The column (or row) of an integral mask coordinate, wrapped into 0..511; exact
// for every coordinate a double holds as an integer.
int32_t WrapToMask(double integral) {
    const double side = kVibrationMaskSide;
    // The remainder lies in 0..512; masking with 511 turns a remainder that rounds up to 512 into
    // 0. Example: -1 gives -1 - 512 x (-1) = 511.
    return static_cast<int32_t>(integral - side * std::floor(integral / side)) & (kVibrationMaskSide - 1);
}

}  // namespace

VibrationMask::~VibrationMask() { FreeAlignedBlock(m_mask); }

HostErr VibrationMask::Load() {
    if (m_loaded) return 0;
    // The module's own file name, cut after its last backslash: the module's folder.
    char path[kPathSize];
    const DWORD length = GetModuleFileNameA(gModuleHandle, path, kPathSize);
    // A length equal to the buffer size means the name was cut short, so it counts as missing.
    if (length == 0 || length >= kPathSize) return kErrMaskMissing;
    char* folderEnd = std::strrchr(path, '\\');
    if (!folderEnd) return kErrMaskMissing;
    // Keeps the backslash and drops the module's own name, so the appended file name lands in the
    // same folder.
    folderEnd[1] = '\0';
    if (strcat_s(path, kPathSize, kVibrationMaskFileName) != 0) return kErrMaskMissing;
    return LoadFile(path);
}

HostErr VibrationMask::LoadFile(const char* path) {
    if (m_loaded) return 0;
    FILE* file = nullptr;
    if (fopen_s(&file, path, "rb") != 0 || !file) return kErrMaskMissing;
    void* block = nullptr;
    HostErr result = 0;
    if (AllocAlignedBlock(kVibrationMaskBytes, &block, "VibMask buffer\n") != 0) {
        result = kErrBlockAlloc;
    } else if (std::fread(block, 1, kVibrationMaskBytes, file) != static_cast<size_t>(kVibrationMaskBytes)) {
        // A short file leaves no block behind and m_loaded at 0, so the next call reads again.
        FreeAlignedBlock(block);
        result = kErrMaskShort;
    } else {
        m_mask = static_cast<uint8_t*>(block);
        m_loaded = 1;
    }
    std::fclose(file);
    return result;
}

double VibrationMask::Sample(double x, double y, double waveLength) const {
    return SampleAtPhase(x, y, waveLength, m_offsetX, m_offsetY);
}

double VibrationMask::SampleAtPhase(double x, double y, double waveLength, double offsetX, double offsetY) const {
    if (!m_loaded || !m_mask) return 0.0;
    // Mask units per document point: millimetres times 72 / 25.4 give points, and ten mask units
    // span one wave length; for 1 mm, s is about 3.53.
    const double s = 10.0 / (waveLength * kPointsPerMillimetre);
    const double u = s * x + offsetX;
    const double v = s * y + offsetY;
    if (!std::isfinite(u) || !std::isfinite(v)) return 0.0;
    const double iu = std::floor(u), iv = std::floor(v);
    const double fx = u - iu, fy = v - iv;
    // The neighbour past column 511 wraps to 0, so the blend stays continuous across the mask's
    // edge.
    const int32_t c0 = WrapToMask(iu), c1 = (c0 + 1) & (kVibrationMaskSide - 1);
    const int32_t r0 = WrapToMask(iv), r1 = (r0 + 1) & (kVibrationMaskSide - 1);
    const uint8_t* row0 = m_mask + r0 * kVibrationMaskSide;
    const uint8_t* row1 = m_mask + r1 * kVibrationMaskSide;
    const double m = (row1[c1] * fx + row1[c0] * (1 - fx)) * fy + (row0[c1] * fx + row0[c0] * (1 - fx)) * (1 - fy);
    // m lies in 0..255, so the result lies in [-0.5, 0.5].
    return (m - kZeroLevel) / 255.0;
}
