// Polynomial arithmetic and real roots from the companion matrix, checked
// against the polynomial's own values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "geometry/polynomial_roots.h"
#include "geometry/polynomial_roots_polynomial.h"

namespace {

// Asks for room up to the list's top index, writes the coefficients and only then sets the degree,
// so a zero top, such as the last 0.0 of {3, 0, 0}, stays counted in the degree.
Polynomial Make(std::initializer_list<double> lowestFirst) {
    Polynomial p(static_cast<int32_t>(lowestFirst.size()) - 1);
    int32_t i = 0;
    for (double v : lowestFirst) p[i++] = v;
    p.SetDegree(i - 1);
    return p;
}

// The monic polynomial with the given roots, lowest coefficient first.
std::vector<double> FromRoots(const std::vector<double>& roots) {
    // Multiplies by (x - r) once per root: each coefficient moves up one power, and r times it is
    // taken from its old power. Roots {2} give {-2, 1}, and roots {1, 2} give {2, -3, 1}.
    std::vector<double> c{1.0};
    for (double r : roots) {
        std::vector<double> next(c.size() + 1, 0.0);
        for (size_t i = 0; i < c.size(); ++i) {
            next[i + 1] += c[i];
            next[i] -= r * c[i];
        }
        c = next;
    }
    return c;
}

// Horner's rule, from the top coefficient down.
double ValueOf(const std::vector<double>& c, double x) {
    double v = 0.0;
    for (size_t i = c.size(); i-- > 0;) v = v * x + c[i];
    return v;
}

// What rounding alone can leave of P(x): the sum of the terms' magnitudes.
double RoundingScale(const std::vector<double>& c, double x) {
    double s = 0.0;
    for (size_t i = c.size(); i-- > 0;) s = s * std::fabs(x) + std::fabs(c[i]);
    return s;
}

std::vector<double> Roots(const std::vector<double>& c, double a, double b) {
    // Leaves room for as many roots as there are coefficients; count starts at -1 and is floored
    // at 0, so a refused polynomial yields an empty list; roots are sorted before any comparison.
    std::vector<double> roots(c.size());
    int32_t count = -1;
    EXPECT_TRUE(FindRealRoots(static_cast<int32_t>(c.size()) - 1, c.data(), a, b, roots.data(), count));
    roots.resize(static_cast<size_t>(std::max(count, 0)));
    std::sort(roots.begin(), roots.end());
    return roots;
}

TEST(PolynomialTest, StartsAsZeroAndCopiesAtItsDegree) {
    Polynomial zero(5);
    // A new polynomial is zero, of degree 0, and Room is the highest index it holds: six slots for
    // 5.
    EXPECT_EQ(zero.Degree(), 0);
    EXPECT_EQ(zero.Room(), 5);
    for (int32_t i = 0; i <= 5; ++i) EXPECT_EQ(zero[i], 0.0);

    Polynomial p(6);
    p[0] = 1.0;
    p[2] = 3.0;
    p.SetDegree(2);
    // A copy is sized to the degree, 2, not to the source's room of 6.
    const Polynomial copy(p);
    EXPECT_EQ(copy.Degree(), 2);
    EXPECT_EQ(copy.Room(), 2);
    EXPECT_EQ(copy[2], 3.0);
    // A negative room is taken as 0.
    EXPECT_EQ(Polynomial(-3).Room(), 0);
}

TEST(PolynomialTest, ScaleByZeroGivesTheZeroPolynomial) {
    const Polynomial p = Make({1.0, 2.0, 3.0});
    // Scaling by zero drops the degree to 0 instead of keeping three zero coefficients.
    const Polynomial z = p.Scale(0.0);
    EXPECT_EQ(z.Degree(), 0);
    for (int32_t i = 0; i <= z.Room(); ++i) EXPECT_EQ(z[i], 0.0);
    const Polynomial twice = p.Scale(2.0);
    EXPECT_EQ(twice.Degree(), 2);
    EXPECT_EQ(twice[2], 6.0);
}

TEST(PolynomialTest, AccumulateTrimsExactZerosAtTheTop) {
    Polynomial p = Make({1.0, 2.0, 3.0});
    // Adding -p cancels every term, and the exact zeros at the top are trimmed down to degree 0.
    p.Accumulate(p.Scale(-1.0));
    EXPECT_EQ(p.Degree(), 0);
    EXPECT_EQ(p[0], 0.0);

    Polynomial small = Make({1.0});
    // Adding a polynomial of higher degree raises the degree to 3 and keeps the constant 1.
    small.Accumulate(Make({0.0, 0.0, 0.0, 4.0}));
    EXPECT_EQ(small.Degree(), 3);
    EXPECT_EQ(small[0], 1.0);
    EXPECT_EQ(small[3], 4.0);
}

TEST(PolynomialTest, MultiplyKeepsTheFullDegree) {
    // (1 + x)(1 - x) = 1 - x^2; a zero top stays in the degree.
    const Polynomial a = Make({1.0, 1.0});
    const Polynomial b = Make({1.0, -1.0});
    const Polynomial p = a.Multiply(b);
    EXPECT_EQ(p.Degree(), 2);
    EXPECT_EQ(p[0], 1.0);
    EXPECT_EQ(p[1], 0.0);
    EXPECT_EQ(p[2], -1.0);

    Polynomial out(0);
    // The degrees add, 1 + 2 = 3, even though both top coefficients are zero; the value is 2 × 3 =
    // 6 wherever it is taken.
    MultiplyPolynomials(Make({2.0, 0.0}), Make({3.0, 0.0, 0.0}), out);
    EXPECT_EQ(out.Degree(), 3);
    EXPECT_EQ(out[0], 6.0);
    EXPECT_EQ(out.Evaluate(2.0), 6.0);
}

TEST(PolynomialTest, ReserveKeepsTheCoefficientsAndZeroesTheRest) {
    Polynomial p = Make({1.0, 2.0});
    // Growing to room 7 keeps the degree-1 coefficients and leaves slots 2 to 7 at zero.
    p.Reserve(7);
    EXPECT_EQ(p.Room(), 7);
    EXPECT_EQ(p.Degree(), 1);
    EXPECT_EQ(p[1], 2.0);
    for (int32_t i = 2; i <= 7; ++i) EXPECT_EQ(p[i], 0.0);
    // The constant becomes 1 + 4 - 1 = 4.
    p.AddConstant(4.0);
    p.SubtractConstant(1.0);
    EXPECT_EQ(p[0], 4.0);
}

TEST(PolynomialTest, MakeMonicDropsOnlyRoundingNoiseAtTheTop) {
    // A top coefficient of 1e-14 against 2 and -6 counts as noise: it is dropped, and 2x - 6
    // becomes x - 3.
    Polynomial p = Make({-6.0, 2.0, 1e-14});
    p.MakeMonic();
    EXPECT_EQ(p.Degree(), 1);
    EXPECT_EQ(p[1], 1.0);
    EXPECT_EQ(p[0], -3.0);
    EXPECT_EQ(p[2], 0.0);

    // A small but real top term stays: 1e-7 x^2 + 2 x - 6 has its root near 3.
    Polynomial q = Make({-6.0, 2.0, 1e-7});
    q.MakeMonic();
    EXPECT_EQ(q.Degree(), 2);
    EXPECT_EQ(q[2], 1.0);

    // The all-zero polynomial of degree 4 becomes the constant 1, of degree 0.
    Polynomial zero(4);
    zero.SetDegree(4);
    zero.MakeMonic();
    EXPECT_EQ(zero.Degree(), 0);
    EXPECT_EQ(zero[0], 1.0);
}

TEST(FindRealRootsTest, FindsKnownRootsInTheRange) {
    struct Case {
        std::vector<double> roots;  // of the polynomial
        double a, b;
        std::vector<double> want;
    };
    // Each case's polynomial is built from its roots; only those inside the range come back,
    // within 1e-9. This includes all nine roots of a degree-9 case.
    const Case cases[] = {
        {{0.5}, 0.0, 1.0, {0.5}},
        {{0.25, 0.75}, 0.0, 1.0, {0.25, 0.75}},
        {{-0.5, 0.1, 0.4, 2.0}, 0.0, 1.0, {0.1, 0.4}},
        {{0.05, 0.15, 0.3, 0.45, 0.6, 0.7, 0.8, 0.9, 0.95}, 0.0, 1.0,
         {0.05, 0.15, 0.3, 0.45, 0.6, 0.7, 0.8, 0.9, 0.95}},
        // A root at a is kept, one at b is not.
        {{0.0, 0.5, 1.0}, 0.0, 1.0, {0.0, 0.5}},
        {{-2.0, 3.0}, -2.0, 3.0, {-2.0}},
    };
    for (const Case& c : cases) {
        const std::vector<double> got = Roots(FromRoots(c.roots), c.a, c.b);
        ASSERT_EQ(got.size(), c.want.size()) << c.roots.size() << " roots";
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 1e-9);
    }
}

TEST(FindRealRootsTest, SkipsComplexRootsAndConstants) {
    // x^2 + 1 and (x^2 + 0.25)(x - 0.5).
    EXPECT_TRUE(Roots({1.0, 0.0, 1.0}, -10.0, 10.0).empty());
    // x^3 - 0.5x^2 + 0.25x - 0.125, whose only real root is 0.5.
    const std::vector<double> cubic{-0.125, 0.25, -0.5, 1.0};
    const std::vector<double> got = Roots(cubic, 0.0, 1.0);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(got[0], 0.5, 1e-12);
    // A constant has no roots to give.
    EXPECT_TRUE(Roots({1.0}, -1.0, 1.0).empty());
}

TEST(FindRealRootsTest, RefusesWhatItCannotSolve) {
    double roots[16];
    int32_t count = -1;
    const double ten[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Degree 10 is refused, while the degree-9 case above is solved; on refusal count is set to 0.
    EXPECT_FALSE(FindRealRoots(10, ten, 0.0, 1.0, roots, count));
    EXPECT_EQ(count, 0);
    const double bad[3] = {std::numeric_limits<double>::quiet_NaN(), 0.0, 1.0};
    count = -1;
    // A NaN or infinite coefficient, or a negative degree, is refused as well.
    EXPECT_FALSE(FindRealRoots(2, bad, 0.0, 1.0, roots, count));
    EXPECT_EQ(count, 0);
    const double huge[3] = {-std::numeric_limits<double>::infinity(), 0.0, 1.0};
    EXPECT_FALSE(FindRealRoots(2, huge, 0.0, 1.0, roots, count));
    EXPECT_FALSE(FindRealRoots(-1, bad, 0.0, 1.0, roots, count));
}

TEST(FindRealRootsTest, RandomPolynomialsVanishAtEveryRoot) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coefficient(-10.0, 10.0);
    int found = 0;
    for (int trial = 0; trial < 500; ++trial) {
        // Monic polynomials of degree 1 to 9, with the lower coefficients drawn from -10 to 10.
        const int n = 1 + trial % 9;
        std::vector<double> c(static_cast<size_t>(n) + 1);
        for (int i = 0; i < n; ++i) c[static_cast<size_t>(i)] = coefficient(rng);
        c[static_cast<size_t>(n)] = 1.0;
        for (double x : Roots(c, -3.0, 3.0)) {
            ++found;
            EXPECT_GE(x, -3.0);
            EXPECT_LT(x, 3.0);
            // Each root lies in [-3, 3) and leaves a value no larger than 1e-10 times the sum of
            // the terms' magnitudes, the size that rounding alone can reach.
            EXPECT_LE(std::fabs(ValueOf(c, x)), 1e-10 * RoundingScale(c, x)) << "degree " << n << " at " << x;
        }
    }
    // Keeps a solver that finds nothing from passing.
    EXPECT_GT(found, 300);
}

TEST(FindRealRootsTest, FindsEveryRealRootOfSeparatedRoots) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> where(0.0, 1.0);
    for (int trial = 0; trial < 200; ++trial) {
        const int n = 1 + trial % 9;
        std::vector<double> roots;
        // Draws roots in [0, 1) until n of them lie more than 0.05 from each other.
        while (static_cast<int>(roots.size()) < n) {
            const double r = where(rng);
            bool apart = true;
            for (double q : roots) apart = apart && std::fabs(q - r) > 0.05;
            if (apart) roots.push_back(r);
        }
        std::sort(roots.begin(), roots.end());
        const std::vector<double> got = Roots(FromRoots(roots), 0.0, 1.0);
        // Every root is found, in order, within 1e-7.
        ASSERT_EQ(got.size(), roots.size()) << "degree " << n;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], roots[i], 1e-7);
    }
}

TEST(PolishRootTest, MovesTowardsTheRootAndNeverAway) {
    const std::vector<double> c = FromRoots({0.2, 0.5, 0.9});
    double x = 0.52;
    // One call from 0.52 lands on the root 0.5, within 1e-6.
    PolishRoot(3, c.data(), x);
    EXPECT_NEAR(x, 0.5, 1e-6);

    // x^3 + x - 0.5 has no curvature at 0: the step must stay finite.
    const std::vector<double> flat{-0.5, 1.0, 0.0, 1.0};
    double y = 0.0;
    PolishRoot(3, flat.data(), y);
    EXPECT_TRUE(std::isfinite(y));
    // The step from 0 must bring |P| below its starting value of 0.5.
    EXPECT_LT(std::fabs(ValueOf(flat, y)), 0.5);

    // x^2 + 1 has no real root: from its minimum nothing improves.
    const std::vector<double> bowl{1.0, 0.0, 1.0};
    double z = 0.0;
    PolishRoot(2, bowl.data(), z);
    // At the minimum the derivative is zero, and x is left exactly at 0.
    EXPECT_EQ(z, 0.0);
}

}  // namespace
