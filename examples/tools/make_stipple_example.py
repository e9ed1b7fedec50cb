#!/usr/bin/env python3
"""Writes the stipple example's document, examples/stipple.json.

The sphere of the main example (examples/tools/make_example.py) under:
  "Stipple"  a closed circle around the sphere, stroked black with width
             STROKE_WIDTH and not filled: "Stipple" > "New" fills it with dots
             whose spacing follows the image's darkness;
  "Lines"    a layer below it with a few waving lines of the main example
             across the sphere and a small filled ellipse: the dots keep off
             them (a band ten stroke widths wide along each line, the
             ellipse's area);
  "Original" the image.

With a line interval of 2 points and a stroke width of 0.2 the dot pitch is
2 points (ten stroke widths, between half and twice the interval).

Run from anywhere:
    python3 examples/tools/make_stipple_example.py [OUTPUT]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_crop_example as crop  # noqa: E402
import make_example as base  # noqa: E402

STROKE_WIDTH = 0.2
LINE_EVERY = 12  # every this many lines of the main example cross the sphere


def layers():
    (_, lines), original = base.document()
    width_pt, height_pt = base.WIDTH * base.POINTS_PER_PIXEL, base.HEIGHT * base.POINTS_PER_PIXEL
    left, top = -width_pt / 2, height_pt / 2
    cx = left + base.SPHERE_X * base.POINTS_PER_PIXEL
    cy = top - base.SPHERE_Y * base.POINTS_PER_PIXEL
    r = base.SPHERE_R * base.POINTS_PER_PIXEL + 6
    source = crop.circle(cx, cy, r, "source")
    source["style"] = {"strokeWidth": STROKE_WIDTH, "lineCap": 0, "strokePaint": 1,
                       "strokeColor": {"kind": 0, "components": [1]}}
    ellipse = crop.circle(cx + 18, cy - 20, 8, "spot")
    ellipse["style"] = {"fillPaint": 1, "fillColor": {"kind": 0, "components": [1]}, "strokePaint": 0}
    below = [ellipse] + lines[LINE_EVERY // 2::LINE_EVERY]
    return [("Stipple", [source]), ("Lines", below), original]


def write(path):
    base.write_document(path, layers())


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "stipple.json")
    write(target)
    print("wrote", os.path.normpath(target))
