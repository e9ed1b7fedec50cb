// Storage, element access and the diagnostic dump of BandSystem5.
#include "geometry/band_system5.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

constexpr int kBandWidth = 5;

// The band is kept as one array of n rows of five entries.
std::size_t BandSize(int n) {
    if (n < 0) {
        throw std::invalid_argument("BandSystem5: negative size");
    }
    return static_cast<std::size_t>(n) * kBandWidth;
}

}  // namespace

BandSystem5::BandSystem5(int n)
    : n_(n), band_(BandSize(n)), b_(n), columnSwapped_(n), rowSwapped_(n) {}

BandSystem5::~BandSystem5() = default;

double& BandSystem5::Element(int i, int j) {
    const int index = 4 * i + j + 2;
    assert(index >= 0 && index < kBandWidth * n_);
    return band_[index];
}

double BandSystem5::Element(int i, int j) const {
    const int index = 4 * i + j + 2;
    assert(index >= 0 && index < kBandWidth * n_);
    return band_[index];
}

double& BandSystem5::At(int i, int j) {
    assert(i >= 0 && i < n_);
    assert(j >= i - 2 && j <= i + 2);
    return Element(i, j);
}

double& BandSystem5::Rhs(int i) {
    assert(i >= 0 && i < n_);
    return b_[i];
}

void BandSystem5::Clear() {
    std::fill(band_.begin(), band_.end(), 0.0);
    std::fill(b_.begin(), b_.end(), 0.0);
}

std::string BandSystem5::DumpText() const {
    std::string text;
    char piece[64];
    for (int i = 0; i < n_; ++i) {
        for (int j = 0; j < n_; ++j) {
            const double value = std::abs(i - j) <= 2 ? Element(i, j) : 0.0;
            std::snprintf(piece, sizeof piece, "%.6f\t", value);
            text += piece;
        }
        std::snprintf(piece, sizeof piece, "%.6f\t", b_[i]);
        text += piece;
        text += "\n";
    }
    return text;
}

// The host platform's debugger channel has no counterpart here; the standard
// error stream takes its place.
void BandSystem5::Dump() const {
    std::fputs(DumpText().c_str(), stderr);
}
