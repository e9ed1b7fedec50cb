// A square linear system A x = b that a caller fills element by element and
// then solves in place: after a successful Solve the right-hand side holds x.
#pragma once

class LinearSystem {
public:
    virtual ~LinearSystem() = default;

    // The matrix element A[i][j]; implementations may store only part of A.
    virtual double& At(int i, int j) = 0;
    // The right-hand side b[i], and the solution x[i] after Solve.
    virtual double& Rhs(int i) = 0;
    // Sets every stored matrix element and every b[i] to 0.
    virtual void Clear() = 0;
    // 1 when solved (b then holds x), 0 when the system cannot be solved; b is
    // then left partly transformed.
    virtual int Solve() = 0;
};
