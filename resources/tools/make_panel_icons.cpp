// Draws the Engrave Panel's icons: "DashIcon_N.png" for a light interface and
// "DashIcon_D.png" for a dark one, 24 x 24 RGBA.
//
// The picture is a small engraving: four parallel slanted lines whose width
// swells and thins along their length, as engraved lines follow the tones of an
// image, the last of them dashed. Ink is dark gray on the light interface and
// light gray on the dark one; the rest is transparent. Edges are smoothed by
// sampling each pixel 4 x 4 times.
//
// Usage: make_panel_icons <output folder>
#include "square_png.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 24;
constexpr int kSamples = 4;
constexpr double kPi = 3.14159265358979323846;

struct Icon {
    const char* file;
    uint8_t ink;  // gray level of the lines
};

constexpr Icon kIcons[] = {{"DashIcon_N.png", 0x30}, {"DashIcon_D.png", 0xD8}};

// Whether the point (x, y), in pixels from the top left, is inked.
bool Inked(double x, double y) {
    // Lines run along u (down to the right at 30 degrees); v is across them.
    const double angle = kPi / 6;
    const double u = (x - 12) * std::cos(angle) + (y - 12) * std::sin(angle);
    const double v = -(x - 12) * std::sin(angle) + (y - 12) * std::cos(angle);
    if (std::fabs(u) > 10) return false;
    const double spacing = 5.0;
    const double nearest = std::round(v / spacing + 0.5) - 0.5;
    const int line = static_cast<int>(std::floor(nearest));
    if (line < -2 || line > 1) return false;
    // Half width swells from 0.4 to 1.5 pixels and back along the line.
    const double halfWidth = 0.4 + 1.1 * std::sin((u + 10) / 20 * kPi);
    if (std::fabs(v - nearest * spacing) > halfWidth) return false;
    // The last line is dashed: 3 pixels on, 2 off.
    if (line == 1 && std::fmod(u + 10, 5.0) > 3.0) return false;
    return true;
}

std::vector<uint8_t> Draw(uint8_t ink) {
    std::vector<uint8_t> rgba(kSide * kSide * 4, 0);
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    covered += Inked(column + (sx + 0.5) / kSamples, row + (sy + 0.5) / kSamples) ? 1 : 0;
            uint8_t* pixel = &rgba[(row * kSide + column) * 4];
            pixel[0] = pixel[1] = pixel[2] = ink;
            pixel[3] = static_cast<uint8_t>(covered * 255 / (kSamples * kSamples));
        }
    }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_panel_icons <output folder>\n");
        return 2;
    }
    for (const Icon& icon : kIcons) {
        const std::string path = std::string(argv[1]) + "/" + icon.file;
        if (!square_png::Write(path, Draw(icon.ink), kSide)) {
            std::fprintf(stderr, "make_panel_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
