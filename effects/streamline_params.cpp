/*
 * Reads and writes a streamline art's 40-byte parameter block through the host's plug-in data
 * calls, and holds the line interval to a value the generator can use. ReadStreamlineParams is the
 * base reader, and the other readers build on it. ReadDrawnStreamlineParams puts in the document's
 * line interval when no data is stored. DrawsAtDocumentInterval applies the same
 * finite-and-positive test that UsableStreamlineInterval uses. WriteStreamlineParams always stores
 * the whole struct, so a later read copies all 40 bytes.
 */
#include "effects/streamline_params.h"

#include <algorithm>
#include <cmath>

#include "document/line_interval.h"
#include "shell/suites.h"

bool SameStreamlineValues(const StreamlineParams& a, const StreamlineParams& b) {
    return a.interval == b.interval && a.rotation == b.rotation && a.waveLength == b.waveLength &&
           a.amplitude == b.amplitude && a.longLines == b.longLines;
}

HostErr ReadStreamlineParams(HostArt art, StreamlineParams& params, int32_t& storedSize) {
    params = kDefaultStreamlineParams;
    storedSize = 0;
    if (HostErr err = suites::PluginGroup->GetPluginArtDataSize(art, &storedSize)) return err;
    // A shorter stored block fills only its leading fields, and the rest keep their defaults. A
    // longer block is cut to 40 bytes. A negative reported size reads nothing.
    const int32_t count = std::clamp<int32_t>(storedSize, 0, static_cast<int32_t>(sizeof params));
    if (count == 0) return 0;
    // Reading into a local first keeps params at the defaults when the range read fails.
    StreamlineParams read = kDefaultStreamlineParams;
    if (HostErr err = suites::PluginGroup->GetPluginArtDataRange(art, &read, 0, count)) return err;
    params = read;
    return 0;
}

HostErr ReadDrawnStreamlineParams(HostArt art, StreamlineParams& params) {
    int32_t stored = 0;
    const HostErr err = ReadStreamlineParams(art, params, stored);
    double document = kDefaultStrokeInterval;
    // The answer of this read is not checked, so document stays at kDefaultStrokeInterval unless
    // the read sets it.
    ReadStrokeInterval(document);
    if (stored == 0) params.interval = document;
    // Stored 0.004 becomes 0.01. Stored -1 or NaN takes the document's interval.
    params.interval = UsableStreamlineInterval(params.interval, document);
    return err;
}

bool DrawsAtDocumentInterval(HostArt art) {
    StreamlineParams params = kDefaultStreamlineParams;
    int32_t stored = 0;
    ReadStreamlineParams(art, params, stored);
    return stored == 0 || !(std::isfinite(params.interval) && params.interval > 0);
}

HostErr WriteStreamlineParams(HostArt art, const StreamlineParams& params) {
    if (HostErr err = suites::PluginGroup->SetPluginArtDataSize(art, sizeof params)) return err;
    return suites::PluginGroup->SetPluginArtDataRange(art, &params, 0, sizeof params);
}

double UsableStreamlineInterval(double interval, double fallback) {
    // A positive interval finer than the finest (Scale at 30 % repeated, say)
    // asks for the finest lines, not for the document's.
    if (std::isfinite(interval) && interval > 0) return std::max(interval, kMinStreamlineInterval);
    // A fallback below 0.01, or one that is not finite, gives 1 point. For example, a document
    // interval of 0 gives 1.0.
    return std::isfinite(fallback) && fallback >= kMinStreamlineInterval ? fallback : 1.0;
}
