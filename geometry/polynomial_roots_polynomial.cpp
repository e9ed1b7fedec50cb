#include "geometry/polynomial_roots_polynomial.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

// Top coefficients smaller than this share of the largest are rounding noise
// of cancelled terms. Anything larger is a real term: near [0, 1] even a
// millionth of the largest coefficient can move a root by a visible amount.
constexpr double kNegligibleTop = 1e-12;

}  // namespace

Polynomial::Polynomial(int32_t room) : c_(static_cast<size_t>(std::max(room, 0)) + 1, 0.0) {}

Polynomial::Polynomial(const Polynomial& other)
    : c_(other.c_.begin(), other.c_.begin() + other.degree_ + 1), degree_(other.degree_) {}

Polynomial& Polynomial::operator=(const Polynomial& other) {
    if (this != &other) {
        Polynomial copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Polynomial::~Polynomial() = default;

double& Polynomial::operator[](int32_t i) {
    assert(i >= 0 && i <= Room());
    return c_[static_cast<size_t>(i)];
}

double Polynomial::operator[](int32_t i) const {
    assert(i >= 0 && i <= Room());
    return c_[static_cast<size_t>(i)];
}

void Polynomial::SetDegree(int32_t degree) {
    assert(degree >= 0 && degree <= Room());
    degree_ = std::clamp(degree, 0, Room());
}

Polynomial Polynomial::Scale(double k) const {
    Polynomial out(*this);
    if (k == 0.0) {
        std::fill(out.c_.begin(), out.c_.end(), 0.0);
        out.degree_ = 0;
        return out;
    }
    for (double& v : out.c_) v *= k;
    return out;
}

Polynomial Polynomial::Multiply(const Polynomial& other) const {
    Polynomial out(degree_ + other.degree_);
    MultiplyPolynomials(*this, other, out);
    return out;
}

void MultiplyPolynomials(const Polynomial& a, const Polynomial& b, Polynomial& out) {
    const int32_t degree = a.Degree() + b.Degree();
    out = Polynomial(degree);
    for (int32_t i = 0; i <= a.Degree(); ++i) {
        for (int32_t j = 0; j <= b.Degree(); ++j) out[i + j] += a[i] * b[j];
    }
    out.SetDegree(degree);
}

void Polynomial::Accumulate(const Polynomial& other) {
    Reserve(other.degree_);
    for (int32_t i = 0; i <= other.degree_; ++i) c_[static_cast<size_t>(i)] += other.c_[static_cast<size_t>(i)];
    degree_ = std::max(degree_, other.degree_);
    while (degree_ > 0 && c_[static_cast<size_t>(degree_)] == 0.0) --degree_;
}

double Polynomial::Evaluate(double x) const {
    double v = c_[static_cast<size_t>(degree_)];
    for (int32_t i = degree_ - 1; i >= 0; --i) v = v * x + c_[static_cast<size_t>(i)];
    return v;
}

void Polynomial::MakeMonic() {
    double largest = 0.0;
    for (int32_t i = 0; i <= degree_; ++i) largest = std::max(largest, std::fabs(c_[static_cast<size_t>(i)]));
    if (largest == 0.0) {
        // Identically zero: the constant 1, which has no roots either.
        degree_ = 0;
        c_[0] = 1.0;
        return;
    }
    // The largest coefficient itself is never below the bound, so the degree
    // cannot fall below 0.
    while (degree_ > 0 && std::fabs(c_[static_cast<size_t>(degree_)]) < kNegligibleTop * largest) {
        c_[static_cast<size_t>(degree_)] = 0.0;
        --degree_;
    }
    const double top = c_[static_cast<size_t>(degree_)];
    for (int32_t i = 0; i < degree_; ++i) c_[static_cast<size_t>(i)] /= top;
    c_[static_cast<size_t>(degree_)] = 1.0;
}

void Polynomial::Reserve(int32_t room) {
    if (room <= Room()) return;
    std::fill(c_.begin() + degree_ + 1, c_.end(), 0.0);
    c_.resize(static_cast<size_t>(room) + 1, 0.0);
}
