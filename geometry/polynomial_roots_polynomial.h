// Polynomials of small degree with double coefficients, lowest degree first:
// the arithmetic that turns one cubic substituted into another's implicit
// equation into a single polynomial in one parameter.
#pragma once

#include <cstdint>
#include <vector>

// Owns room + 1 coefficients; those above the degree are always 0. Allocation
// failure throws std::bad_alloc.
class Polynomial {
public:
    // The zero polynomial: every coefficient 0, degree 0. A negative room counts
    // as 0.
    explicit Polynomial(int32_t room);
    // Degree and room both equal the other's degree; its coefficients are copied.
    Polynomial(const Polynomial& other);
    Polynomial& operator=(const Polynomial& other);
    Polynomial(Polynomial&& other) noexcept = default;
    Polynomial& operator=(Polynomial&& other) noexcept = default;
    ~Polynomial();

    int32_t Degree() const { return degree_; }
    int32_t Room() const { return static_cast<int32_t>(c_.size()) - 1; }
    // Coefficient i, 0 <= i <= room.
    double& operator[](int32_t i);
    double operator[](int32_t i) const;
    const double* Coefficients() const { return c_.data(); }
    // Sets the degree without trimming, 0 <= degree <= room; the caller keeps the
    // coefficients above it at 0.
    void SetDegree(int32_t degree);

    // A copy times k; k = 0 gives the zero polynomial of degree 0.
    Polynomial Scale(double k) const;
    // The product, with room degree + other's degree.
    Polynomial Multiply(const Polynomial& other) const;
    void AddConstant(double k) { c_[0] += k; }
    void SubtractConstant(double k) { c_[0] -= k; }
    // Adds other in place; exact zeros at the top are then dropped from the degree.
    void Accumulate(const Polynomial& other);
    // Horner from the top coefficient.
    double Evaluate(double x) const;
    // In place: top coefficients below 1e-12 of the largest magnitude are dropped,
    // then every coefficient is divided by the top one, which becomes 1. The zero
    // polynomial becomes the constant 1 (it has no roots either way).
    void MakeMonic();
    // Grows to room + 1 coefficients, keeping 0 .. degree and zeroing the rest;
    // nothing when the room suffices.
    void Reserve(int32_t room);

private:
    std::vector<double> c_;
    int32_t degree_ = 0;
};

// out = a b, degree a.degree + b.degree (not trimmed). out starts as the zero
// polynomial with room for the product.
void MultiplyPolynomials(const Polynomial& a, const Polynomial& b, Polynomial& out);
