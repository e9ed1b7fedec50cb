/*
 * Inverts an affine matrix in place, plainly or with y negated afterwards; both share one
 * determinant check, so a matrix without an inverse is never partly written.
 */
#include "geometry/matrix.h"

#include <cmath>

namespace {

// The determinant a d - b c, or 0 when the matrix cannot be inverted.
double InvertibleDeterminant(const Matrix& m) {
    const double det = m.a * m.d - m.b * m.c;
    if (det == 0.0 || !std::isfinite(det)) return 0.0;
    return det;
}

}  // namespace

bool Matrix::Invert(Matrix& m) {
    const double det = InvertibleDeterminant(m);
    if (det == 0.0) return false;
    // Copied first because every field of m is overwritten while the old values are still needed.
    const Matrix s = m;
    m.a = s.d / det;
    m.b = -s.b / det;
    m.c = -s.c / det;
    m.d = s.a / det;
    m.tx = (s.c * s.ty - s.d * s.tx) / det;
    m.ty = (s.b * s.tx - s.a * s.ty) / det;
    return true;
}

bool Matrix::InvertFlipY(Matrix& m) {
    const double det = InvertibleDeterminant(m);
    if (det == 0.0) return false;
    const Matrix s = m;
    m.a = s.d / det;
    // Only b, d and ty differ from Invert: their signs are negated.
    m.b = s.b / det;
    m.c = -s.c / det;
    m.d = -s.a / det;
    m.tx = (s.c * s.ty - s.d * s.tx) / det;
    m.ty = (s.a * s.ty - s.b * s.tx) / det;
    return true;
}
