/*
 * Reads a wave token out of a host string. ApplyWaveToken finds the delimiters and passes each
 * number's span to ParseNumberInString, and TokenValue turns the double into the stored float.
 */
#include "document/wave_token.h"

#include <cmath>
#include <limits>

#include "shell/host_string.h"
#include "shell/number_format.h"

namespace {

// A token's number as stored: a value beyond float's range counts as no number.
float TokenValue(double value) {
    // NaN fails this comparison as well, so it also becomes 0.
    return std::fabs(value) <= std::numeric_limits<float>::max() ? static_cast<float>(value) : 0.0f;
}

}  // namespace

double ParseNumberInString(const HostString& string, int32_t pos, int32_t count) {
    const HostString part = string.Substr(pos, count);
    int32_t skip = 0;
    const int32_t length = part.Length();
    while (skip < length && (part.CharAt(skip) == u' ' || part.CharAt(skip) == u'\t')) ++skip;
    const HostString number = skip > 0 ? part.Substr(skip, length - skip) : part;
    double value = 0;
    if (!NumberFormat().Parse(number, value)) return 0;
    return value;
}

bool ApplyWaveToken(const HostString& name, float& waveLength, float& waveAmplitude) {
    const int32_t p1 = name.Find(HostString::FromCString("[~"));
    if (p1 < 0) return false;
    const int32_t p2 = name.Find(HostString::FromCString("~]"), p1);
    const int32_t p3 = name.Find(HostString::FromCString(","), p1);
    if (p2 < 0 || p3 < 0 || p3 >= p2) return false;
    // For "A [~2.5, 0.3~]": p1 is 2, p3 is 7 and p2 is 12. The length reads 3 units from 4; the
    // amplitude reads 4 units from 8, with its leading blank skipped. A number that cannot be read
    // still sets 0 and the answer is true.
    waveLength = TokenValue(ParseNumberInString(name, p1 + 2, p3 - p1 - 2));
    waveAmplitude = TokenValue(ParseNumberInString(name, p3 + 1, p2 - p3 - 1));
    return true;
}
