#include "engine/preview_memory.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "resources/resource_ids.h"
#include "shell/host_string.h"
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

// The resource text with its two "%llu" marks replaced by the numbers (the
// text is never used as a format).
std::string FillIn(const char* text, uint64_t first, uint64_t second) {
    std::string out = text;
    for (uint64_t value : {first, second}) {
        const size_t at = out.find("%llu");
        if (at == std::string::npos) break;
        out.replace(at, 4, std::to_string(value));
    }
    return out;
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
    constexpr int kTextSize = 512;
    char format[kTextSize] = {};
    if (LoadLocalizedStringA(gModuleHandle, kStrPreviewTooLarge, format, kTextSize) > 0) {
        const uint64_t neededMiB = (neededBytes >> 20) + ((neededBytes & ((1 << 20) - 1)) != 0);
        const std::string text = FillIn(format, neededMiB, bound >> 20);
        const HostString alert = HostString::FromCString(text.c_str());
        suites::User->ShowAlert(alert.Handle());
    }
    return kErrPreviewTooLarge;
}
