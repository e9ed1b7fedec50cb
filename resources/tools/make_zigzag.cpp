// Writes the vibration mask "zigzag.raw": 512 x 512 unsigned bytes, row-major,
// with 127.5 as the zero level.
//
// The wobble is a sum of four plane waves of whole periods across the mask, so
// it tiles without a seam. Their wave vectors have lengths close to 51.2 cycles
// per 512 cells, so that one wobble spans about 10 mask cells: the engine samples
// the mask at 10 / (wave length in points) cells per point, which makes the
// wobble's period one wave length. The waves point in four directions, so lines
// of any direction wobble. Sines without phase make the sum odd (its value at -p
// is minus its value at p, and the lattice holds -p for every p), so its
// minimum is minus its maximum and the bytes spread over 0..255 around 127.5.
//
// Usage: make_zigzag <output file>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSide = 512;

struct PlaneWave {
    int kx, ky;  // whole cycles across the mask in x and y
    double amplitude;
};

constexpr PlaneWave kWaves[] = {
    {51, 5, 1.0},
    {-5, 51, 0.8},
    {36, 37, 0.6},
    {37, -36, 0.45},
};

double Wobble(int x, int y) {
    const double pi = std::acos(-1.0);
    double sum = 0;
    for (const PlaneWave& w : kWaves) {
        // Reduced modulo the side first, so that the phase stays exact.
        const int cycles = ((w.kx * x + w.ky * y) % kSide + kSide) % kSide;
        sum += w.amplitude * std::sin(2 * pi * cycles / kSide);
    }
    return sum;
}

std::vector<uint8_t> MakeMask() {
    std::vector<double> wobble(kSide * kSide);
    double peak = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            wobble[y * kSide + x] = Wobble(x, y);
            peak = std::max(peak, std::fabs(wobble[y * kSide + x]));
        }
    std::vector<uint8_t> mask(wobble.size());
    for (size_t i = 0; i < wobble.size(); ++i) {
        const double level = std::round(127.5 + 127.5 * wobble[i] / peak);
        mask[i] = static_cast<uint8_t>(std::clamp(level, 0.0, 255.0));
    }
    return mask;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    const std::vector<uint8_t> mask = MakeMask();
    FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(mask.data(), 1, mask.size(), out) == mask.size();
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
