#!/usr/bin/env python3
"""Writes the stipple benchmark's page as a document (bench/stipple_bench.cpp
builds the same page in memory):
  "Stipple"  a rectangle over the whole A4 page (595 x 842 points), stroked
             with width 0.2: "Stipple" > "New" fills it with dots;
  "Lines"    100 waving lines across the page, which the dots keep off;
  "Original" a shaded sphere, 1190 x 1684 pixels at half a point a pixel.
With a line interval of 2 points the dot pitch is 2 points, about 110,000
dots. bench/stipple_identity.sh makes the dots of it with two builds.

    python3 bench/tools/make_stipple_page.py OUTPUT
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples", "tools"))
import make_example as base  # noqa: E402

PAGE_WIDTH, PAGE_HEIGHT = 595, 842  # points
POINTS_PER_PIXEL = 0.5
STROKE_WIDTH = 0.2
LINES = 100


def shade(column, row, width, height):
    """A gray sphere lit from the upper left over a graded background."""
    cx, cy, r = width * 0.5, height * 0.45, width * 0.4
    dx, dy = (column - cx) / r, (row - cy) / r
    d2 = dx * dx + dy * dy
    if d2 >= 1:
        return int(120 + 100.0 * row / height)
    nz = math.sqrt(1 - d2)
    light = max(0.0, -0.5 * dx - 0.6 * dy + 0.62 * nz)
    return int(min(255.0, max(0.0, 30 + 225 * light)))


def image():
    width, height = int(PAGE_WIDTH / POINTS_PER_PIXEL), int(PAGE_HEIGHT / POINTS_PER_PIXEL)
    pixels = bytes(shade(c, r, width, height) for r in range(height) for c in range(width))
    return {
        "type": "raster", "width": width, "height": height, "colorSpace": 0, "bitsPerPixel": 8,
        "matrix": [POINTS_PER_PIXEL, 0, 0, POINTS_PER_PIXEL, 0, PAGE_HEIGHT],
        "pixels": base.base64.b64encode(base.gray_png(pixels, width, height)).decode("ascii"),
    }


def waving_line(y):
    anchors, count = [], 31
    step = PAGE_WIDTH / (count - 1)
    k = 2 * math.pi / 60
    for i in range(count):
        x = i * step
        slope = 3 * k * math.cos(k * x)
        p = [x, y + 3 * math.sin(k * x)]
        anchors.append({"point": p, "in": [p[0] - step / 3, p[1] - step / 3 * slope],
                        "out": [p[0] + step / 3, p[1] + step / 3 * slope], "corner": 0})
    return {"type": "path", "closed": False, "anchors": anchors,
            "style": {"strokeWidth": STROKE_WIDTH, "lineCap": 0, "strokeColor": {"kind": 0, "components": [1]}}}


def source():
    corners = [[0, 0], [PAGE_WIDTH, 0], [PAGE_WIDTH, PAGE_HEIGHT], [0, PAGE_HEIGHT]]
    return {"type": "path", "name": "source", "closed": True,
            "style": {"strokeWidth": STROKE_WIDTH, "lineCap": 0, "strokePaint": 1,
                      "strokeColor": {"kind": 0, "components": [1]}},
            "anchors": [{"point": p, "in": p, "out": p, "corner": 1} for p in corners]}


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    lines = [waving_line(PAGE_HEIGHT * (i + 0.5) / LINES) for i in range(LINES)]
    base.write_document(sys.argv[1], [("Stipple", [source()]), ("Lines", lines), ("Original", [image()])])
