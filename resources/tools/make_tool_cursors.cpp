// Draws the spiro blend tool's cursors, 24 x 24 RGBA with a white outline:
// an arrow (cur_select, and under the marks of the moving modes) or a pen
// nib (the modes that add, remove or open), each with a small mark at the
// lower right that names the mode: the blend's lines (awake), one anchor
// square (move node), two (move nodes), a curve (move path), a plus (pen add,
// duplicate nodes), a minus (pen sub), a gap (pen open).
//
// Usage: make_tool_cursors <output folder>
#include "square_png.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 24;
constexpr int kSamples = 4;

enum class Base { kArrow, kPen };
enum class Mark { kNone, kLines, kSquare, kSquares, kCurve, kPlus, kMinus, kGap, kPlusSquares };

struct Cursor {
    const char* file;
    Base base;
    Mark mark;
};

constexpr Cursor kCursors[] = {
    {"cur_select.png", Base::kArrow, Mark::kNone},       {"cur_awake.png", Base::kArrow, Mark::kLines},
    {"cur_move_node.png", Base::kArrow, Mark::kSquare},  {"cur_move_nodes.png", Base::kArrow, Mark::kSquares},
    {"cur_move_path.png", Base::kArrow, Mark::kCurve},   {"cur_pen_add.png", Base::kPen, Mark::kPlus},
    {"cur_pen_sub.png", Base::kPen, Mark::kMinus},       {"cur_pen_open.png", Base::kPen, Mark::kGap},
    {"cur_dup_nodes.png", Base::kArrow, Mark::kPlusSquares},
};

// Inside the triangle a, b, c (either orientation).
bool InTriangle(double x, double y, double ax, double ay, double bx, double by, double cx, double cy) {
    const double d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by);
    const double d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy);
    const double d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

bool InBox(double x, double y, double left, double top, double right, double bottom) {
    return x >= left && x <= right && y >= top && y <= bottom;
}

// The base shape, the hot spot at the top left.
bool BaseInked(Base base, double x, double y) {
    if (base == Base::kArrow)
        return InTriangle(x, y, 1, 1, 1, 15, 11, 11) || InTriangle(x, y, 4, 10, 7, 9, 10, 17) ||
               InTriangle(x, y, 7, 9, 10, 17, 12, 16);
    // A pen nib pointing to the top left: a slanted quadrilateral with a slit.
    const double u = (x + y) / std::sqrt(2.0), v = (x - y) / std::sqrt(2.0);
    if (u < 1 || u > 14) return false;
    const double half = 0.5 + (u - 1) * 0.3;
    if (std::fabs(v) > half) return false;
    return !(std::fabs(v) < 0.4 && u < 9);
}

bool MarkInked(Mark mark, double x, double y) {
    switch (mark) {
        case Mark::kNone:
            return false;
        case Mark::kLines:
            for (int i = 0; i < 3; ++i)
                if (std::fabs(y - (14 + 3 * i) - 0.8 * std::sin((x - 13) * 0.6)) < 0.6 && x > 13 && x < 23)
                    return true;
            return false;
        case Mark::kSquare:
            return InBox(x, y, 15, 15, 21, 21) && !InBox(x, y, 16.5, 16.5, 19.5, 19.5);
        case Mark::kSquares:
        case Mark::kPlusSquares: {
            const bool squares = (InBox(x, y, 13, 17, 17, 21) && !InBox(x, y, 14, 18, 16, 20)) ||
                                 (InBox(x, y, 19, 17, 23, 21) && !InBox(x, y, 20, 18, 22, 20));
            const bool plus = mark == Mark::kPlusSquares && (InBox(x, y, 17.5, 12, 18.5, 16) || InBox(x, y, 16, 13.5, 20, 14.5));
            return squares || plus;
        }
        case Mark::kCurve:
            return x > 13 && x < 23 && std::fabs(y - 18 + 3 * std::sin((x - 13) / 10 * 3.14159)) < 0.7;
        case Mark::kPlus:
            return InBox(x, y, 17, 14, 19, 22) || InBox(x, y, 14, 17, 22, 19);
        case Mark::kMinus:
            return InBox(x, y, 14, 17, 22, 19);
        case Mark::kGap:
            return InBox(x, y, 14, 17, 17, 19) || InBox(x, y, 19, 17, 22, 19);
    }
    return false;
}

bool Inked(const Cursor& c, double x, double y) { return BaseInked(c.base, x, y) || MarkInked(c.mark, x, y); }

// Black ink with a white outline one pixel wide.
std::vector<uint8_t> Draw(const Cursor& c) {
    std::vector<uint8_t> rgba(kSide * kSide * 4, 0);
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            int ink = 0, halo = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = column + (sx + 0.5) / kSamples, y = row + (sy + 0.5) / kSamples;
                    if (Inked(c, x, y)) {
                        ++ink;
                        continue;
                    }
                    bool near = false;
                    for (int dy = -1; dy <= 1 && !near; ++dy)
                        for (int dx = -1; dx <= 1 && !near; ++dx) near = Inked(c, x + dx, y + dy);
                    halo += near ? 1 : 0;
                }
            }
            const int all = kSamples * kSamples;
            uint8_t* pixel = &rgba[(row * kSide + column) * 4];
            const int covered = ink + halo;
            pixel[0] = pixel[1] = pixel[2] = covered ? static_cast<uint8_t>(255 * halo / covered) : 0;
            pixel[3] = static_cast<uint8_t>(covered * 255 / all);
        }
    }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_tool_cursors <output folder>\n");
        return 2;
    }
    for (const Cursor& cursor : kCursors) {
        const std::string path = std::string(argv[1]) + "/" + cursor.file;
        if (!square_png::Write(path, Draw(cursor), kSide)) {
            std::fprintf(stderr, "make_tool_cursors: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
