// BandSystem5 on fixed systems that take each pivoting path, on random block
// systems and on the Newton systems of the spiro spline, against LAPACK's
// banded solver dgbsv.
#include <gtest/gtest.h>
#include <lapacke.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry/band_system5.h"
#include "geometry/spiro_solve.h"

namespace {

// A dense square system kept in full, for the oracle and the residuals.
struct DenseSystem {
    int n = 0;
    std::vector<double> a;  // row major
    std::vector<double> b;

    explicit DenseSystem(int size) : n(size), a(static_cast<size_t>(size) * size), b(size) {}
    double& at(int i, int j) { return a[static_cast<size_t>(i) * n + j]; }
    double at(int i, int j) const { return a[static_cast<size_t>(i) * n + j]; }
};

// The entries that the block structure of the spiro systems allows: rows j
// and j + 1 (j even) use columns j - 1 .. j + 2.
bool InBlockStructure(int i, int j) {
    const int pairStart = i - i % 2;
    return j >= pairStart - 1 && j <= pairStart + 2;
}

void Fill(const DenseSystem& dense, BandSystem5* band) {
    band->Clear();
    for (int i = 0; i < dense.n; ++i) {
        for (int j = std::max(0, i - 2); j <= std::min(dense.n - 1, i + 2); ++j) {
            band->At(i, j) = dense.at(i, j);
        }
        band->Rhs(i) = dense.b[i];
    }
}

std::vector<double> SolveWithBand(const DenseSystem& dense, int* result) {
    BandSystem5 band(dense.n);
    Fill(dense, &band);
    *result = band.Solve();
    std::vector<double> x(dense.n);
    for (int i = 0; i < dense.n; ++i) {
        x[i] = band.Rhs(i);
    }
    return x;
}

// dgbsv with two sub- and two super-diagonals; info 0 when solved.
std::vector<double> SolveWithLapack(const DenseSystem& dense, int* info) {
    const int n = dense.n;
    const int ldab = 7;  // 2 kl + ku + 1
    std::vector<double> ab(static_cast<size_t>(ldab) * n, 0.0);
    for (int j = 0; j < n; ++j) {
        for (int i = std::max(0, j - 2); i <= std::min(n - 1, j + 2); ++i) {
            ab[static_cast<size_t>(j) * ldab + 4 + i - j] = dense.at(i, j);
        }
    }
    std::vector<double> x = dense.b;
    std::vector<lapack_int> pivots(n);
    *info = LAPACKE_dgbsv(LAPACK_COL_MAJOR, n, 2, 2, 1, ab.data(), ldab, pivots.data(), x.data(), n);
    return x;
}

double MaxNorm(const std::vector<double>& v) {
    double norm = 0.0;
    for (double value : v) {
        norm = std::max(norm, std::fabs(value));
    }
    return norm;
}

// |A x - b| / (|A| |x| + |b|) in the max norm.
double RelativeResidual(const DenseSystem& dense, const std::vector<double>& x) {
    double residual = 0.0;
    double matrixNorm = 0.0;
    for (int i = 0; i < dense.n; ++i) {
        double sum = -dense.b[i];
        double rowNorm = 0.0;
        for (int j = 0; j < dense.n; ++j) {
            sum += dense.at(i, j) * x[j];
            rowNorm += std::fabs(dense.at(i, j));
        }
        residual = std::max(residual, std::fabs(sum));
        matrixNorm = std::max(matrixNorm, rowNorm);
    }
    return residual / (matrixNorm * MaxNorm(x) + MaxNorm(dense.b));
}

void ExpectMatchesLapack(const DenseSystem& dense) {
    int result = -1;
    const std::vector<double> x = SolveWithBand(dense, &result);
    int info = -1;
    const std::vector<double> expected = SolveWithLapack(dense, &info);
    ASSERT_EQ(info, 0);
    ASSERT_EQ(result, 1);
    EXPECT_LT(RelativeResidual(dense, x), 1e-14);
    std::vector<double> difference(dense.n);
    for (int i = 0; i < dense.n; ++i) {
        difference[i] = x[i] - expected[i];
    }
    EXPECT_LE(MaxNorm(difference), 1e-11 * std::max(1.0, MaxNorm(expected)));
}

struct Entry {
    int i;
    int j;
    double value;
};

struct FixedCase {
    const char* name;
    int n;
    std::vector<Entry> entries;
    std::vector<double> rhs;
    int result;
    std::vector<double> solution;  // checked when solved
};

DenseSystem MakeDense(const FixedCase& c) {
    DenseSystem dense(c.n);
    for (const Entry& e : c.entries) {
        dense.at(e.i, e.j) = e.value;
    }
    dense.b = c.rhs;
    return dense;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

const FixedCase kFixedCases[] = {
    {"diagonal", 3, {{0, 0, 2}, {1, 1, 4}, {2, 2, -5}}, {2, 8, 10}, 1, {1, 2, -2}},
    {"row exchange", 2, {{0, 1, 1}, {1, 0, 2}, {1, 1, 3}}, {1, 5}, 1, {1, 1}},
    // A[1][1] = 0 and A[1][2] != 0: columns 1 and 2 trade places; the solution
    // still comes back in the order the columns were filled.
    {"column exchange",
     4,
     {{0, 0, 1}, {1, 2, 1}, {2, 1, 1}, {2, 3, 1}, {3, 2, 1}, {3, 3, 2}},
     {1, 3, 6, 11},
     1,
     {1, 2, 3, 4}},
    {"first column zero", 2, {{0, 1, 1}, {1, 1, 2}}, {1, 2}, 0, {}},
    // The last pivot is met only in back substitution.
    {"singular last pivot", 2, {{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}}, {1, 2}, 0, {}},
    {"odd size", 3, {{0, 0, 2}, {0, 1, 1}, {1, 0, 1}, {1, 1, 3}, {1, 2, 1}, {2, 1, 1}, {2, 2, 4}}, {3, 5, 5}, 1, {1, 1, 1}},
    {"odd size singular last row", 3, {{0, 0, 1}, {1, 1, 1}, {1, 2, 1}, {2, 1, 1}, {2, 2, 1}}, {1, 2, 2}, 0, {}},
    {"single", 1, {{0, 0, 4}}, {8}, 1, {2}},
    {"single zero", 1, {{0, 0, 0}}, {8}, 0, {}},
    {"empty", 0, {}, {}, 1, {}},
    {"not-a-number entry", 2, {{0, 0, 1}, {1, 0, 1}, {1, 1, kNaN}}, {1, 2}, 0, {}},
    {"infinite right-hand side", 2, {{0, 0, 1}, {1, 1, 1}}, {kInf, 2}, 0, {}},
    // Tiny pivots whose quotient overflows.
    {"overflowing solution", 2, {{0, 0, 1e-300}, {1, 1, 1}}, {1e300, 1}, 0, {}},
};

class BandSystemFixed : public testing::TestWithParam<FixedCase> {};

TEST_P(BandSystemFixed, SolvesOrAnswersZero) {
    const FixedCase& c = GetParam();
    int result = -1;
    const std::vector<double> x = SolveWithBand(MakeDense(c), &result);
    ASSERT_EQ(result, c.result);
    if (c.result == 1) {
        for (int i = 0; i < c.n; ++i) {
            EXPECT_NEAR(x[i], c.solution[i], 1e-14) << "x[" << i << "]";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BandSystemFixed, testing::ValuesIn(kFixedCases),
                         [](const testing::TestParamInfo<FixedCase>& caseInfo) {
                             std::string name = caseInfo.param.name;
                             std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });

TEST(BandSystem, ClearAndSolveAgainGiveTheSecondSolution) {
    // The first system needs a column exchange, the second none: the flags of
    // the first solve must not act on the second.
    BandSystem5 band(4);
    Fill(MakeDense(kFixedCases[2]), &band);
    ASSERT_EQ(band.Solve(), 1);
    band.Clear();
    for (int i = 0; i < 4; ++i) {
        band.At(i, i) = 2.0;
        band.Rhs(i) = 2.0 * (i + 1);
    }
    ASSERT_EQ(band.Solve(), 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(band.Rhs(i), i + 1);
    }
}

TEST(BandSystem, NegativeSizeIsRefused) {
    EXPECT_THROW(BandSystem5(-1), std::invalid_argument);
}

TEST(BandSystem, DumpWritesFullRowsAndTheRightHandSide) {
    BandSystem5 band(3);
    band.Clear();
    band.At(0, 0) = 1.5;
    band.At(2, 0) = -2.0;
    band.Rhs(1) = 0.25;
    EXPECT_EQ(band.DumpText(),
              "1.500000\t0.000000\t0.000000\t0.000000\t\n"
              "0.000000\t0.000000\t0.000000\t0.250000\t\n"
              "-2.000000\t0.000000\t0.000000\t0.000000\t\n");
}

// Random systems of the block structure, diagonally dominant so that they are
// well conditioned; the "swapped" family exchanges the two rows of every pair,
// so that every pair needs the row exchange.
DenseSystem RandomBlockSystem(int n, bool swapPairs, std::mt19937* rng) {
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    DenseSystem dense(n);
    for (int i = 0; i < n; ++i) {
        for (int j = std::max(0, i - 2); j <= std::min(n - 1, i + 2); ++j) {
            if (InBlockStructure(i, j)) {
                dense.at(i, j) = uniform(*rng);
            }
        }
        dense.at(i, i) += (uniform(*rng) < 0 ? -5.0 : 5.0);
        dense.b[i] = 10 * uniform(*rng);
    }
    if (swapPairs) {
        for (int i = 0; i + 1 < n; i += 2) {
            for (int j = 0; j < n; ++j) {
                std::swap(dense.at(i, j), dense.at(i + 1, j));
            }
            std::swap(dense.b[i], dense.b[i + 1]);
        }
    }
    return dense;
}

TEST(BandSystem, RandomBlockSystemsMatchLapack) {
    std::mt19937 rng(20240611);
    for (bool swapPairs : {false, true}) {
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 33, 64, 257, 1000}) {
            for (int trial = 0; trial < 5; ++trial) {
                SCOPED_TRACE(testing::Message() << "n = " << n << ", swapped = " << swapPairs << ", trial " << trial);
                ExpectMatchesLapack(RandomBlockSystem(n, swapPairs, &rng));
            }
        }
    }
}

// Records every Newton system of a spiro solve before solving it, and checks
// the band solution against dgbsv.
class CheckedSystem : public LinearSystem {
public:
    explicit CheckedSystem(int n) : band_(n) {}
    double& At(int i, int j) override { return band_.At(i, j); }
    double& Rhs(int i) override { return band_.Rhs(i); }
    void Clear() override { band_.Clear(); }
    int Solve() override {
        const int n = band_.Size();
        DenseSystem dense(n);
        for (int i = 0; i < n; ++i) {
            for (int j = std::max(0, i - 2); j <= std::min(n - 1, i + 2); ++j) {
                dense.at(i, j) = band_.At(i, j);
            }
            dense.b[i] = band_.Rhs(i);
        }
        ExpectMatchesLapack(dense);
        ++solves;
        return band_.Solve();
    }
    int solves = 0;

private:
    BandSystem5 band_;
};

TEST(BandSystem, SpiroNewtonSystemsMatchLapack) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> turn(-1.0, 1.0);
    std::uniform_real_distribution<double> length(5.0, 40.0);
    for (int n : {4, 5, 9, 24}) {
        std::vector<SpiroKnot> knots(n);
        double x = 0.0, y = 0.0, heading = 0.0;
        for (SpiroKnot& knot : knots) {
            knot.x = x;
            knot.y = y;
            heading += turn(rng);
            const double step = length(rng);
            x += step * std::cos(heading);
            y += step * std::sin(heading);
        }
        InitSpiroChords(knots.data(), n - 1);
        for (int j = 0; j < n - 1; ++j) {
            knots[j].freeParams = (j == 0 || j == n - 2) ? 1 : 2;
        }
        CheckedSystem system(2 * n - 4);
        SpiroNewtonSolve(knots.data(), n - 1, 2 * n - 4, system);
        EXPECT_GE(system.solves, 2) << "n = " << n;
    }
}

}  // namespace
