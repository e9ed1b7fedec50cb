#!/usr/bin/env python3
"""Writes tests/scenes/crop-shapes/scene.json: the gray ramp and the 30
horizontal lines of common/ramp-lines.json (120 x 60 points centred on the
origin, the ramp already the original image) under a layer "Shapes" holding
two cutting shapes: a circle named "M" of radius 26 points around the origin
(its first art, so a crop made from a selection of both layers takes it as its
shape) and a rectangle named "X" from x = 8 to 32 and y = -9 to 9, which keeps
what lies outside it.

    python3 tests/scenes/tools/make_crop_scene.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..")
KAPPA = 0.5522847498


def shape(name, anchors):
    return {"type": "path", "name": name, "closed": True,
            "style": {"strokeWidth": 0.2, "lineCap": 0, "strokeColor": {"kind": 0, "components": [1]}},
            "anchors": anchors}


def circle(cx, cy, r):
    k = r * KAPPA
    points = [((cx + r, cy), (0, -k), (0, k)), ((cx, cy + r), (k, 0), (-k, 0)),
              ((cx - r, cy), (0, k), (0, -k)), ((cx, cy - r), (-k, 0), (k, 0))]
    return [{"point": [x, y], "in": [x + ix, y + iy], "out": [x + ox, y + oy], "corner": 0}
            for (x, y), (ix, iy), (ox, oy) in points]


def rectangle(x0, y0, x1, y1):
    return [{"point": [x, y], "in": [x, y], "out": [x, y], "corner": 1}
            for x, y in ((x0, y0), (x1, y0), (x1, y1), (x0, y1))]


def main():
    with open(os.path.join(SCENES, "common", "ramp-lines.json"), encoding="utf-8") as f:
        ramp = json.load(f)
    shapes = {"title": "Shapes", "art": [shape("M", circle(0, 0, 26)), shape("X", rectangle(8, -9, 32, 9))]}
    ramp["layers"].insert(0, shapes)
    target = os.path.join(SCENES, "crop-shapes", "scene.json")
    with open(target, "w", encoding="utf-8") as f:
        json.dump(ramp, f, indent=1)
        f.write("\n")
    print("wrote", os.path.normpath(target))


if __name__ == "__main__":
    main()
