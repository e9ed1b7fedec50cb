// AI Real Math Suite: arithmetic on doubles, points, rectangles and matrices.
// Functions that answer a value directly answer, for a null argument, the value
// that means nothing (not a number, no overlap, empty); the others answer
// kHostErrBadParam.
#include <cmath>
#include <limits>

#include "host/model/cubic.h"
#include "host/suites/installers.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Sine(double radians) { return std::sin(radians); }
double Cosine(double radians) { return std::cos(radians); }
double SquareRoot(double value) { return std::sqrt(value); }
double VectorLength(double x, double y) { return std::hypot(x, y); }

double PointDistance(const HostPoint* a, const HostPoint* b) {
    if (!a || !b) return kNaN;
    return std::hypot(a->x - b->x, a->y - b->y);
}

HostErr MixPoints(const HostPoint* a, const HostPoint* b, double f, HostPoint* result) {
    if (!a || !b || !result) return kHostErrBadParam;
    const double g = 1.0 - f;
    *result = {f * a->x + g * b->x, f * a->y + g * b->y};
    return kHostOK;
}

// Empty only when a side is crossed: a zero-width or zero-height rectangle (a
// single straight guide) is not empty.
int32_t IsRectEmpty(const HostRect* rect) {
    if (!rect) return 1;
    return rect->right < rect->left || rect->top < rect->bottom ? 1 : 0;
}

// y up: moving inward lowers the top and raises the bottom.
HostErr InsetRect(HostRect* rect, double dx, double dy) {
    if (!rect) return kHostErrBadParam;
    rect->left += dx;
    rect->right -= dx;
    rect->top -= dy;
    rect->bottom += dy;
    return kHostOK;
}

HostErr UnionRects(const HostRect* a, const HostRect* b, HostRect* result) {
    if (!a || !b || !result) return kHostErrBadParam;
    HostRect r = *a;
    UniteRects(r, *b);
    *result = r;
    return kHostOK;
}

// Closed rectangles: touching edges and zero-area rectangles inside count.
int32_t RectsOverlap(const HostRect* a, const HostRect* b) {
    if (!a || !b) return 0;
    return a->left <= b->right && b->left <= a->right && a->bottom <= b->top && b->bottom <= a->top ? 1 : 0;
}

HostErr MakeTranslation(HostMatrix* matrix, double dx, double dy) {
    if (!matrix) return kHostErrBadParam;
    *matrix = {1, 0, 0, 1, dx, dy};
    return kHostOK;
}

// The scaling follows the matrix: x' = sx (a x + c y + tx), y' = sy (b x + d y + ty).
HostErr ConcatScale(HostMatrix* matrix, double sx, double sy) {
    if (!matrix) return kHostErrBadParam;
    HostMatrix& m = *matrix;
    m = {m.a * sx, m.b * sy, m.c * sx, m.d * sy, m.tx * sx, m.ty * sy};
    return kHostOK;
}

}  // namespace

void Install(HostRealMathSuite& table) {
    table.Sine = &Sine;
    table.Cosine = &Cosine;
    table.SquareRoot = &SquareRoot;
    table.VectorLength = &VectorLength;
    table.PointDistance = &PointDistance;
    table.MixPoints = &MixPoints;
    table.IsRectEmpty = &IsRectEmpty;
    table.InsetRect = &InsetRect;
    table.UnionRects = &UnionRects;
    table.RectsOverlap = &RectsOverlap;
    table.MakeTranslation = &MakeTranslation;
    table.ConcatScale = &ConcatScale;
}

}  // namespace host
