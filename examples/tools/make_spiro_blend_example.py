#!/usr/bin/env python3
"""Writes the spiro blend example's document, examples/spiro-blend.json.

The sphere of the main example (examples/tools/make_example.py) under one
spiro blend in layer "Blend": five rails run from the top of the image to its
bottom, each of three anchors (top, the sphere's middle, bottom); the middle
anchors of the inner rails sit higher, so the cross-curves between the rails
bow over the sphere like lines of latitude. The blend's steps are
STEPS_TOP on the upper segment and STEPS_BOTTOM on the lower one, which puts
the cross-curves about two points apart. Layer "Original" holds the image.

The blend waits for its update (dirty), which it gets when the plug-in starts.

Run from anywhere:
    python3 examples/tools/make_spiro_blend_example.py [OUTPUT]
"""
import base64
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_example as base  # noqa: E402

TOP, BOTTOM = 101.0, -101.0
SPHERE_MIDDLE = 17.5              # points: the sphere's centre
RAIL_X = [-77.0, -40.0, 0.0, 40.0, 77.0]
LIFT = [0.0, 9.0, 13.0, 9.0, 0.0]  # how far each rail's middle anchor sits above the sphere's middle
STEPS_TOP, STEPS_BOTTOM = 42.0, 58.0


def rail(x, lift):
    """A straight-segment rail from the top through the middle to the bottom."""
    points = [(x, TOP), (x, SPHERE_MIDDLE + lift), (x, BOTTOM)]
    anchors = []
    for i, (px, py) in enumerate(points):
        before = points[i - 1] if i > 0 else (px, py)
        after = points[i + 1] if i + 1 < len(points) else (px, py)
        anchors.append({
            "point": [base.rounded(px), base.rounded(py)],
            "in": [base.rounded(px + (before[0] - px) / 3), base.rounded(py + (before[1] - py) / 3)],
            "out": [base.rounded(px + (after[0] - px) / 3), base.rounded(py + (after[1] - py) / 3)],
            "corner": 0,
        })
    return {
        "type": "path",
        "closed": False,
        "style": {"strokeWidth": base.STROKE_WIDTH, "lineCap": 0, "strokeColor": {"kind": 0, "components": [1]}},
        "anchors": anchors,
    }


def blend():
    # Rail k is the k-th child counted from the last: the leftmost rail last.
    rails = [rail(x, lift) for x, lift in zip(RAIL_X, LIFT)]
    rails.reverse()
    return {
        "type": "pluginArt",
        "group": "Ostrand Spiro Blend",
        "data": base64.b64encode(struct.pack("<2f", STEPS_TOP, STEPS_BOTTOM)).decode("ascii"),
        "dictionary": {"version": {"kind": "integer", "value": 1}},
        "dirty": True,
        "edit": {"children": rails},
        "result": {"children": []},
    }


def document():
    original = base.document()[1]
    return [("Blend", [blend()]), original]


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "spiro-blend.json")
    base.write_document(target, document())
    print("wrote", os.path.normpath(target))
