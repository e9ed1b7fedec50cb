#!/usr/bin/env python3
"""Writes the streamline example's document, examples/streamlines.json.

The sphere of the main example (examples/tools/make_example.py) and, in layer
"Streamlines", one streamline art without stored parameters (it draws at the
document's line interval until its parameters are set) whose edit group holds:
  two guides   smooth open curves drawn across the picture, one near its top
               and one near its bottom, running the same way: the lines follow
               them and fill the region between them;
  "X"          a closed circle around the sphere: only what lies outside it is
               kept, so the lines fill the sphere's background;
  the image    a copy of the sphere raster: where it is dark the lines vibrate
               more (the art's Amplitude).
Layer "Original" holds the image that becomes the original.

Run from anywhere:
    python3 examples/tools/make_streamlines_example.py [OUTPUT]
"""
import base64
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_crop_example as crop  # noqa: E402
import make_example as base  # noqa: E402


def guide(points):
    """A smooth open path through the points, handles along the neighbours' chord."""
    anchors = []
    n = len(points)
    for i, (x, y) in enumerate(points):
        px, py = points[max(i - 1, 0)]
        nx, ny = points[min(i + 1, n - 1)]
        tx, ty = (nx - px) / 6.0, (ny - py) / 6.0
        anchors.append({
            "point": [base.rounded(x), base.rounded(y)],
            "in": [base.rounded(x - tx), base.rounded(y - ty)] if i > 0 else [base.rounded(x), base.rounded(y)],
            "out": [base.rounded(x + tx), base.rounded(y + ty)] if i < n - 1 else [base.rounded(x), base.rounded(y)],
            "corner": 0,
        })
    return {
        "type": "path",
        "closed": False,
        "style": {"strokeWidth": base.STROKE_WIDTH, "lineCap": 0, "strokeColor": {"kind": 0, "components": [1]}},
        "anchors": anchors,
    }


def layers():
    _, original = base.document()
    width_pt, height_pt = base.WIDTH * base.POINTS_PER_PIXEL, base.HEIGHT * base.POINTS_PER_PIXEL
    left, top = -width_pt / 2, height_pt / 2
    cx = left + base.SPHERE_X * base.POINTS_PER_PIXEL
    cy = top - base.SPHERE_Y * base.POINTS_PER_PIXEL
    r = base.SPHERE_R * base.POINTS_PER_PIXEL + 3
    upper = guide([(left - 4, top - 10), (left + 40, top - 2), (left + 95, top - 30), (left + width_pt + 4, top - 22)])
    lower = guide([(left - 4, -top + 30), (left + 55, -top + 4), (left + 110, -top + 24),
                   (left + width_pt + 4, -top + 6)])
    image = dict(original[1][0])
    streamlines = {
        "type": "pluginArt",
        "group": "Ostrand VectorField",
        "dirty": True,
        "edit": {"children": [upper, lower, crop.circle(cx, cy, r, "X"), image]},
        "result": {"children": []},
    }
    return [("Streamlines", [streamlines]), original]


def write(path):
    base.write_document(path, layers())


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "streamlines.json")
    write(target)
    print("wrote", os.path.normpath(target))
