// BandSystem5 beside LAPACK's banded solver dgbsv on the same block-structured
// pentadiagonal systems; each side fills its own storage and solves.
#include <benchmark/benchmark.h>
#include <lapacke.h>

#include <algorithm>
#include <random>
#include <vector>

#include "geometry/band_system5.h"

namespace {

// Band storage for dgbsv needs 2*kl + ku + 1 rows: with kl = ku = 2 that is 7, the top kl rows
// left free for the fill-in that row pivoting creates.
constexpr int kLdab = 7;  // LAPACK band rows for two sub- and two super-diagonals

// A diagonally dominant system in the spiro block structure, kept as five
// entries per row (columns i - 2 .. i + 2) and a right-hand side.
struct BandProblem {
    // Row count; rows holds n * 5 values and rhs holds n.
    int n;
    std::vector<double> rows;
    std::vector<double> rhs;
};

BandProblem MakeProblem(int n) {
    // Seeded with n, so each size gets the same system on every run.
    std::mt19937 rng(n);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    BandProblem problem{n, std::vector<double>(static_cast<size_t>(n) * 5, 0.0), std::vector<double>(n)};
    for (int i = 0; i < n; ++i) {
        // Rows pair up as (0, 1), (2, 3), ...; both rows of a pair keep only columns pairStart - 1
        // .. pairStart + 2, clipped to the matrix, and every other slot stays 0. For example, rows
        // 2 and 3 both span columns 1..4, and row 0 spans 0..2.
        const int pairStart = i - i % 2;
        for (int j = std::max({0, i - 2, pairStart - 1}); j <= std::min({n - 1, i + 2, pairStart + 2}); ++j) {
            // Slot j - i + 2 maps columns i - 2 .. i + 2 to slots 0..4.
            problem.rows[static_cast<size_t>(i) * 5 + (j - i + 2)] = uniform(rng);
        }
        // A row has at most three off-diagonal entries in [-1, 1], so the diagonal (at least 4
        // after the +5) outweighs their sum and the system is strictly diagonally dominant.
        problem.rows[static_cast<size_t>(i) * 5 + 2] += 5.0;
        problem.rhs[i] = uniform(rng);
    }
    return problem;
}

void BM_BandSystem5(benchmark::State& state) {
    const BandProblem problem = MakeProblem(static_cast<int>(state.range(0)));
    BandSystem5 system(problem.n);
    for (auto _ : state) {
        // Cleared and refilled inside the timed loop, so this side's time includes the fill, as
        // the dgbsv side's does.
        system.Clear();
        for (int i = 0; i < problem.n; ++i) {
            for (int j = std::max(0, i - 2); j <= std::min(problem.n - 1, i + 2); ++j) {
                system.At(i, j) = problem.rows[static_cast<size_t>(i) * 5 + (j - i + 2)];
            }
            system.Rhs(i) = problem.rhs[i];
        }
        // Keeping the result and the first right-hand-side entry stops the compiler from dropping
        // the solve.
        benchmark::DoNotOptimize(system.Solve());
        benchmark::DoNotOptimize(system.Rhs(0));
    }
    // One item is one row of the system.
    state.SetItemsProcessed(state.iterations() * problem.n);
}

void BM_Dgbsv(benchmark::State& state) {
    const BandProblem problem = MakeProblem(static_cast<int>(state.range(0)));
    const int n = problem.n;
    std::vector<double> ab(static_cast<size_t>(kLdab) * n);
    std::vector<double> x(n);
    std::vector<lapack_int> pivots(n);
    for (auto _ : state) {
        // dgbsv overwrites ab with its LU factors and x with the solution, so both are rebuilt
        // each iteration; the zero fill also clears the fill-in rows.
        std::fill(ab.begin(), ab.end(), 0.0);
        for (int i = 0; i < n; ++i) {
            for (int j = std::max(0, i - 2); j <= std::min(n - 1, i + 2); ++j) {
                // Column-major band layout puts A(i, j) at row 4 + i - j of column j: the diagonal
                // lands in row 4, the second superdiagonal in row 2 and the second subdiagonal in
                // row 6.
                ab[static_cast<size_t>(j) * kLdab + 4 + i - j] = problem.rows[static_cast<size_t>(i) * 5 + (j - i + 2)];
            }
            x[i] = problem.rhs[i];
        }
        // n rows, 2 sub- and 2 superdiagonals, one right-hand side, ldb = n.
        benchmark::DoNotOptimize(LAPACKE_dgbsv(LAPACK_COL_MAJOR, n, 2, 2, 1, ab.data(), kLdab, pivots.data(), x.data(), n));
        benchmark::DoNotOptimize(x[0]);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void Sizes(benchmark::internal::Benchmark* b) {
    // Each size is 16 times the one before.
    for (int n : {16, 256, 4096, 65536}) {
        b->Arg(n);
    }
}

}  // namespace

BENCHMARK(BM_BandSystem5)->Apply(Sizes);
BENCHMARK(BM_Dgbsv)->Apply(Sizes);

BENCHMARK_MAIN();
