// Affine matrices of document, pixel and raster space.
#pragma once

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Matrix {
    double a;
    double b;
    double c;
    double d;
    double tx;
    double ty;

    // The exact inverse, in place. A matrix whose determinant is zero or not finite
    // has no inverse: it is left unchanged and false is returned.
    static bool Invert(Matrix& m);
    // The inverse followed by y -> -y, in place: turns a raster matrix into the map
    // from document points to pixel columns and downward rows. Fails as Invert does.
    static bool InvertFlipY(Matrix& m);
};
