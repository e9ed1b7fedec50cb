#include "engine/preview_memory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "resources/resource_ids.h"
#include "shell/localized_string.h"
#include "shell/plugin_globals.h"
#include "shell/result_codes.h"
#include "shell/suites.h"
#include "win32/windows.h"

namespace {

// A positive whole number of MiB from the environment; 0 when unset or not one.
uint64_t BoundFromEnvironment() {
    const char* text = std::getenv(kPreviewMemoryVariable);
    if (!text || !*text) return 0;
    char* end = nullptr;
    const unsigned long long mib = std::strtoull(text, &end, 10);
    if (*end != '\0' || mib == 0 || mib > (uint64_t{1} << 40)) return 0;
    return static_cast<uint64_t>(mib) << 20;
}

uint64_t WholeMiB(uint64_t bytes) { return (bytes >> 20) + ((bytes & ((uint64_t{1} << 20) - 1)) != 0); }

// A length in points as the alerts show it: up to four significant digits
// below 1000 points, whole points above.
std::string PointsText(double points) {
    char text[32];
    std::snprintf(text, sizeof text, std::fabs(points) < 1000 ? "%.4g" : "%.0f", points);
    return text;
}

}  // namespace

uint64_t PreviewMemoryBound() {
    if (const uint64_t bound = BoundFromEnvironment()) return bound;
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status) || status.ullTotalPhys == 0) return kPreviewMemoryFallback;
    // A process held to a smaller address space (a 32-bit one, or one under a
    // limit) runs out of it long before the machine runs out of memory.
    const uint64_t space = status.ullTotalVirtual > 0 ? status.ullTotalVirtual : status.ullTotalPhys;
    return std::min(status.ullTotalPhys, space) / kPreviewMemoryShare;
}

bool GridFitsMemoryBound(int64_t pixelCount, uint64_t bound) {
    return pixelCount >= 0 && static_cast<uint64_t>(pixelCount) <= bound / kPreviewBytesPerGridPixel;
}

HostErr AlertPreviewTooLarge(uint64_t neededBytes, uint64_t bound) {
    ShowLocalizedAlert(kStrPreviewTooLarge, {std::to_string(WholeMiB(neededBytes)), std::to_string(bound >> 20)});
    return kErrPreviewTooLarge;
}

bool GridFitsPreviewRaster(int64_t width, int64_t height) {
    return width >= 0 && height >= 0 && width <= kMaxPreviewSide && height <= kMaxPreviewSide &&
           width * height <= kMaxPreviewPixels;
}

HostErr AlertPreviewRasterTooLarge(int64_t width, int64_t height) {
    ShowLocalizedAlert(kStrPreviewRasterTooLarge, {std::to_string(width), std::to_string(height),
                                                   std::to_string(kMaxPreviewSide), std::to_string(kMaxPreviewSide),
                                                   std::to_string(kMaxPreviewPixels)});
    return kErrPreviewTooLarge;
}

HostErr AlertLiveArtTooLarge(int32_t textId, double interval, double width, double height, uint64_t neededBytes,
                             uint64_t bound) {
    ShowLocalizedAlert(textId, {PointsText(interval), PointsText(width), PointsText(height),
                       std::to_string(WholeMiB(neededBytes)), std::to_string(bound >> 20)});
    return kErrNoMemory;
}
