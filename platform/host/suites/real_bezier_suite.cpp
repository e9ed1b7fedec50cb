// AI Real Bezier Suite: points, splits and arc lengths of cubic segments. The
// flatness arguments are accepted and not needed: lengths are integrated, not
// flattened. A cubic or parameter that is not a number is refused with
// kHostErrBadParam; the length, answered directly, is then not a number.
#include <cmath>
#include <limits>

#include "host/model/cubic.h"
#include "host/suites/installers.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

HostErr PointAt(const HostBezier* bezier, double t, HostPoint* point) {
    if (!bezier || !point || std::isnan(t)) return kHostErrBadParam;
    *point = CubicPointAt(*bezier, t);
    return kHostOK;
}

HostErr Split(const HostBezier* bezier, double t, HostBezier* left, HostBezier* right) {
    if (!bezier || std::isnan(t)) return kHostErrBadParam;
    SplitCubic(*bezier, t, left, right);
    return kHostOK;
}

double Length(const HostBezier* bezier, double /*flatness*/) {
    if (!bezier) return std::numeric_limits<double>::quiet_NaN();
    return CubicLength(*bezier);
}

HostErr PointAndTangentAt(const HostBezier* bezier, double t, HostPoint* point, HostPoint* tangent) {
    if (!bezier || std::isnan(t)) return kHostErrBadParam;
    if (point) *point = CubicPointAt(*bezier, t);
    if (tangent) *tangent = CubicDerivativeAt(*bezier, t);
    return kHostOK;
}

HostErr ParameterAtLength(const HostBezier* bezier, double length, double total, double /*flatness*/, double* t) {
    if (!bezier || !t || !IsFiniteCubic(*bezier) || std::isnan(length) || std::isnan(total)) return kHostErrBadParam;
    *t = CubicParameterAtLength(*bezier, length, total);
    return kHostOK;
}

}  // namespace

void Install(HostRealBezierSuite& table) {
    table.PointAt = &PointAt;
    table.Split = &Split;
    table.Length = &Length;
    table.PointAndTangentAt = &PointAndTangentAt;
    table.ParameterAtLength = &ParameterAtLength;
}

}  // namespace host
