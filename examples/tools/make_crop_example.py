#!/usr/bin/env python3
"""Writes the crop example's document, examples/crop.json.

The sphere of the main example (examples/tools/make_example.py) under two
families of lines, each in its layer:
  "Shape"  the waving horizontal lines of the main example and, topmost, a
           closed circle named "M" around the sphere: "Crop" > "New" keeps the
           lines inside it;
  "Hatch"  straight lines at 45 degrees, LINE_SPACING points apart, across the
           whole image: "Crop With Image" > "New" keeps their stretches over
           dark parts of the image (the sphere's shadow side, its shadow);
  "Original" the image.

Run from anywhere:
    python3 examples/tools/make_crop_example.py [OUTPUT]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_example as base  # noqa: E402

KAPPA = 0.5522847498  # a quarter circle's handle length, as a fraction of the radius


def circle(cx, cy, r, name):
    """A closed circle of four smooth anchors, counter-clockwise from the right."""
    anchors = []
    for i in range(4):
        a = i * math.pi / 2
        px, py = cx + r * math.cos(a), cy + r * math.sin(a)
        tx, ty = -math.sin(a) * r * KAPPA, math.cos(a) * r * KAPPA
        anchors.append({
            "point": [base.rounded(px), base.rounded(py)],
            "in": [base.rounded(px - tx), base.rounded(py - ty)],
            "out": [base.rounded(px + tx), base.rounded(py + ty)],
            "corner": 0,
        })
    return {
        "type": "path",
        "name": name,
        "closed": True,
        "style": {"strokeWidth": 0.2, "lineCap": 0, "strokePaint": 1, "strokeColor": {"kind": 0, "components": [1]}},
        "anchors": anchors,
    }


def hatch(left, right, bottom, top, spacing):
    """Straight lines at 45 degrees covering the rectangle, corner to corner."""
    lines = []
    step = spacing * math.sqrt(2)
    c = bottom - right
    while c < top - left:
        # y = x + c, clipped to the rectangle.
        x0, x1 = max(left, bottom - c), min(right, top - c)
        if x1 - x0 > 1:
            p0, p1 = [x0, x0 + c], [x1, x1 + c]
            third = [(p1[0] - p0[0]) / 3, (p1[1] - p0[1]) / 3]
            lines.append({
                "type": "path",
                "closed": False,
                "style": {"strokeWidth": base.STROKE_WIDTH, "lineCap": 0,
                          "strokeColor": {"kind": 0, "components": [1]}},
                "anchors": [
                    {"point": [base.rounded(v) for v in p0], "in": [base.rounded(v) for v in p0],
                     "out": [base.rounded(p0[0] + third[0]), base.rounded(p0[1] + third[1])], "corner": 1},
                    {"point": [base.rounded(v) for v in p1],
                     "in": [base.rounded(p1[0] - third[0]), base.rounded(p1[1] - third[1])],
                     "out": [base.rounded(v) for v in p1], "corner": 1},
                ],
            })
        c += step
    return lines


def layers():
    (_, lines), original = base.document()
    width_pt, height_pt = base.WIDTH * base.POINTS_PER_PIXEL, base.HEIGHT * base.POINTS_PER_PIXEL
    left, top = -width_pt / 2, height_pt / 2
    # The sphere's centre and radius in points (image rows run down).
    cx = left + base.SPHERE_X * base.POINTS_PER_PIXEL
    cy = top - base.SPHERE_Y * base.POINTS_PER_PIXEL
    r = base.SPHERE_R * base.POINTS_PER_PIXEL + 4
    shape = [circle(cx, cy, r, "M")] + lines
    return [("Shape", shape), ("Hatch", hatch(left, left + width_pt, top - height_pt, top, 3.0)), original]


def write(path):
    base.write_document(path, layers())

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "crop.json")
    write(target)
    print("wrote", os.path.normpath(target))
