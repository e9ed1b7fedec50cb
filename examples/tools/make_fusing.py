#!/usr/bin/env python3
"""Writes the fusing example document, examples/fusing.json.

Layers, top to bottom:
  "Shapes"    two filled shapes: a gray rectangle and a white diamond, each
              with the band one line interval wide along its outline;
  "Fused"     fusing black and white lines ("B||W" set): black lines come in
              from the left, white lines from the right, and where they run
              alongside each other their ends are linked and fused by ribbons;
  "Lines"     plain black lines under the shapes;
  "Original"  a 240 x 240 pixel gray ramp, half a point per pixel, centred on
              the origin: dark on the left, light on the right.

Made for a line interval of 2 points. Run from anywhere:
    python3 examples/tools/make_fusing.py [OUTPUT]
"""
import base64
import os
import sys

from make_example import gray_png, rounded, write_document

SIZE = 240                 # image pixels a side
POINTS_PER_PIXEL = 0.5
SPACING = 2.0              # points between lines of one colour
STROKE_WIDTH = 0.2


def gray_at(col, row):
    return 40 + 190 * col / (SIZE - 1)


def line(points, white):
    anchors = []
    for x, y in points:
        p = [rounded(x), rounded(y)]
        anchors.append({"point": p, "in": p, "out": p, "corner": 1})
    return {"type": "path", "closed": False,
            "style": {"strokeWidth": STROKE_WIDTH, "lineCap": 0,
                      "strokeColor": {"kind": 0, "components": [0 if white else 1]}},
            "anchors": anchors}


def filled(points, gray):
    anchors = []
    for x, y in points:
        p = [rounded(x), rounded(y)]
        anchors.append({"point": p, "in": p, "out": p, "corner": 1})
    return {"type": "path", "closed": True,
            "style": {"fillPaint": 1, "strokePaint": 0, "fillColor": {"kind": 0, "components": [gray]}},
            "anchors": anchors}


def document():
    half = SIZE * POINTS_PER_PIXEL / 2
    fused = []
    for k in range(13):
        y = 50 - 4 - k * SPACING
        # Black from the left, white from the right (running the other way),
        # half an interval apart, overlapping over the middle.
        fused.append(line([(-half - 2, y), (-20, y), (12, y)], False))
        fused.append(line([(half + 2, y - SPACING / 2), (20, y - SPACING / 2), (-12, y - SPACING / 2)], True))
    plain = [line([(-half - 2, y), (half + 2, y)], False) for y in [-4 - k * SPACING for k in range(22)]]
    shapes = [
        # A rectangle turning the positive way (counter-clockwise, y up).
        filled([(-40, -40), (-10, -40), (-10, -14), (-40, -14)], 0.4),
        filled([(25, -44), (44, -27), (25, -10), (6, -27)], 0.0),
    ]
    raster = {"type": "raster", "width": SIZE, "height": SIZE, "colorSpace": 0, "bitsPerPixel": 8,
              "matrix": [POINTS_PER_PIXEL, 0, 0, POINTS_PER_PIXEL, -half, half],
              "pixels": base64.b64encode(gray_png(
                  bytes(int(round(gray_at(c, r))) for r in range(SIZE) for c in range(SIZE)), SIZE, SIZE)
              ).decode("ascii")}
    return [("Shapes", {}, shapes),
            ("Fused", {"B||W": {"kind": "boolean", "value": True}}, fused),
            ("Lines", {}, plain),
            ("Original", {}, [raster])]


def write(path):
    write_document(path, document())

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "fusing.json")
    write(target)
    print("wrote", os.path.normpath(target))
