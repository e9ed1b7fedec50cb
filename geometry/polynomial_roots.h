// Real roots of a monic polynomial of degree at most 9: the eigenvalues of its
// companion matrix, each refined by a few second-order steps.
#pragma once

#include <cstdint>

constexpr int32_t kMaxRootDegree = 9;

// c holds n + 1 coefficients, lowest degree first, with c[n] = 1. Writes the
// real roots x with a <= x < b to roots (room for n) in the order the
// eigenvalue routine gives them. False, with count 0, when n is outside
// 0 .. kMaxRootDegree, a coefficient is not finite or the eigenvalue routine
// fails; degree 0 has no roots.
bool FindRealRoots(int32_t n, const double* c, double a, double b, double* roots, int32_t& count);

// In place: x moved towards a root of the monic polynomial c of degree n while
// each step lowers |P| by at least a quarter (at most 20 steps).
void PolishRoot(int32_t n, const double* c, double& x);
