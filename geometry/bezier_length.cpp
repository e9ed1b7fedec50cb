#include "geometry/bezier_length.h"

#include "geometry/host_records.h"
#include "shell/suites.h"

namespace {

constexpr double kFlatness = 0.1;
// A cubic is too short to shorten when less than this would remain.
constexpr double kShortestRest = 0.01;

double HostLength(const Bezier& b) {
    const HostBezier cubic = ToHost(b);
    return suites::RealBezier->Length(&cubic, kFlatness);
}

// The parameter of q at which its arc length from the start is `length`; false
// when the host cannot tell.
bool HostParameterAt(const Bezier& q, double length, double total, double& t) {
    const HostBezier cubic = ToHost(q);
    return suites::RealBezier->ParameterAtLength(&cubic, length, total, kFlatness, &t) == 0;
}

}  // namespace

void ExtendStart(Bezier& b, double length) {
    const double whole = HostLength(b);
    Bezier q;
    Bezier::CopyAfter(b, -1.0, q);
    const double extended = HostLength(q);
    const double room = extended - whole;
    if (length >= room) {
        b = q;
        return;
    }
    double t = 0.0;
    if (HostParameterAt(q, room - length, extended, t)) Bezier::CopyAfter(q, t, b);
}

void ExtendEnd(Bezier& b, double length) {
    const double whole = HostLength(b);
    Bezier q;
    Bezier::CopyBefore(b, 2.0, q);
    const double extended = HostLength(q);
    const double room = extended - whole;
    if (length >= room) {
        b = q;
        return;
    }
    double t = 1.0;
    if (HostParameterAt(q, whole + length, extended, t)) Bezier::CopyBefore(q, t, b);
}

int32_t ShortenStart(Bezier& b, double length) {
    const double whole = HostLength(b);
    if (!(whole - length >= kShortestRest)) return 1;
    Bezier::KeepAfter(b, length / whole);
    return 0;
}

int32_t ShortenEnd(Bezier& b, double length) {
    const double whole = HostLength(b);
    if (!(whole - length >= kShortestRest)) return 1;
    Bezier::KeepBefore(b, 1.0 - length / whole);
    return 0;
}
