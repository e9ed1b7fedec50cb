// The implicit equation of a cubic in power form: the resultant in t of
// X3 t^3 + X2 t^2 + X1 t - x and Y3 t^3 + Y2 t^2 + Y1 t - y, signed so that x^3
// has the coefficient Y3^3.
#include "geometry/bezier_intersection.h"

void ImplicitizeBezier(const Bezier& a, ImplicitCubic& out) {
    const double X1 = a.p1.x, Y1 = a.p1.y;
    const double X2 = a.p2.x, Y2 = a.p2.y;
    const double X3 = a.p3.x, Y3 = a.p3.y;
    double* k = out.k;
    for (int i = 0; i < 10; ++i) k[i] = 0.0;

    if (X2 * X2 + Y2 * Y2 + X3 * X3 + Y3 * Y3 == 0.0) {
        // A line through the origin: Y1 x - X1 y = 0.
        k[1] = -X1;
        k[4] = Y1;
        return;
    }
    k[1] = -X1 * X1 * X1 * Y3 * Y3 + 2 * X1 * X1 * Y1 * X3 * Y3 + X1 * X1 * X2 * Y2 * Y3 - X1 * X1 * Y2 * Y2 * X3 -
           X1 * Y1 * Y1 * X3 * X3 - X1 * Y1 * X2 * X2 * Y3 + X1 * Y1 * X2 * Y2 * X3;
    k[2] = 3 * X1 * X2 * X3 * Y3 - 2 * X1 * Y2 * X3 * X3 - Y1 * X2 * X3 * X3 - X2 * X2 * X2 * Y3 + X2 * X2 * Y2 * X3;
    k[3] = -X3 * X3 * X3;
    k[4] = X1 * X1 * Y1 * Y3 * Y3 - 2 * X1 * Y1 * Y1 * X3 * Y3 - X1 * Y1 * X2 * Y2 * Y3 + X1 * Y1 * Y2 * Y2 * X3 +
           Y1 * Y1 * Y1 * X3 * X3 + Y1 * Y1 * X2 * X2 * Y3 - Y1 * Y1 * X2 * Y2 * X3;
    k[5] = -3 * X1 * X2 * Y3 * Y3 + X1 * Y2 * X3 * Y3 - Y1 * X2 * X3 * Y3 + 3 * Y1 * Y2 * X3 * X3 +
           2 * X2 * X2 * Y2 * Y3 - 2 * X2 * Y2 * Y2 * X3;
    k[6] = 3 * X3 * X3 * Y3;
    k[7] = X1 * Y2 * Y3 * Y3 + 2 * Y1 * X2 * Y3 * Y3 - 3 * Y1 * Y2 * X3 * Y3 - X2 * Y2 * Y2 * Y3 + Y2 * Y2 * Y2 * X3;
    k[8] = -3 * X3 * Y3 * Y3;
    k[9] = Y3 * Y3 * Y3;
}
