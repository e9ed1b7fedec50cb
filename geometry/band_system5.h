// The pentadiagonal systems of the spiro spline's Newton steps.
//
// Each row keeps five entries, the diagonal and two on each side; element
// (i, j) sits at index 4i + j + 2 of the band. Solve expects the block
// structure of the spiro systems: for every even j, rows j and j + 1 hold
// their entries in columns j - 1 .. j + 2, so entries (j + 2, j) and
// (j + 1, j + 3) are taken as zero and never read. Elimination works on pairs
// of rows, with row pivoting inside a pair and column pivoting between the
// odd column of a pair and the next one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/linear_system.h"

class BandSystem5 : public LinearSystem {
public:
    // A system of n rows and columns; n < 0 throws std::invalid_argument and
    // allocation failure propagates. Call Clear before filling it.
    explicit BandSystem5(int n);
    ~BandSystem5() override;

    BandSystem5(const BandSystem5&) = delete;
    BandSystem5& operator=(const BandSystem5&) = delete;

    // Callers address only |i - j| <= 2.
    double& At(int i, int j) override;
    double& Rhs(int i) override;
    void Clear() override;
    // 1 with the solution in the right-hand side; 0 when a pivot is zero or the
    // solution is not finite (b is then left partly transformed).
    int Solve() override;
    // Writes the matrix row by row to the diagnostic stream, columns outside
    // the band as 0, each row's right-hand side last.
    virtual void Dump() const;

    int Size() const { return n_; }
    // The text that Dump writes.
    std::string DumpText() const;

private:
    double& Element(int i, int j);
    double Element(int i, int j) const;
    void SwapRows(int j);
    void SwapColumns(int c);
    bool EliminatePair(int j);
    bool PivotColumn(int c);
    void EliminateBelow(int c);
    bool BackSubstitute();
    void UndoColumnSwaps();

    int32_t n_;
    std::vector<double> band_;
    std::vector<double> b_;
    std::vector<int32_t> columnSwapped_;
    std::vector<int32_t> rowSwapped_;
};
